// Drives the service settings' fuzz entry with mutations of settings documents.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/debug.h"
#include "tests/support/source_files.h"

namespace riposte::testing {
// The fuzz entry takes raw bytes and a length, so a mutated seed needs no terminating zero and may
// contain one in the middle. The parameter types have to match the definition for the link to
// succeed.
int FuzzServiceSettings(const std::uint8_t* data, std::size_t size);
}

namespace riposte {
namespace {

// What the mutated documents are read as is not compared with anything here; exact results belong
// to the parser's own tests.
TEST(ServiceSettingsFuzzTest, MutatedDocumentsNeverCrashTheCheckOrTheRead) {
  engine::LogCapture log;
  // The seeds are spread over the sections so that mutations start from input that already reaches
  // the different readers. Several carry values at the edge of what is accepted: names such as
  // "../b" and "a/b" that look like paths, an ftp address, a size written as "12 MB", a sale end
  // of 99999999999 that is beyond 32 bits, and elements with no attributes. Entries that share a
  // name but differ in version or language exercise the choice between them. The last seed is
  // well-formed markup with the wrong root, like the page a network login returns. A new section
  // in the settings needs a seed here to be reached.
  const std::vector<std::string> seeds = {
      "<serviceSettings><server value='33'/><selectedName><e platform='0' name='s'/>"
      "</selectedName><update><u platform='0' version='1.6.0.0'/></update></serviceSettings>",
      "<serviceSettings><news><n name='open' platform='1,0' languages='en|de' number='2' end='0'"
      " url='https://n.example'><i text='t' url='ftp://x' action='3'/></n></news></serviceSettings>",
      "<serviceSettings><resourcesA><r name='p' platform='0' version='1.2.0.0'"
      " url='https://a.example/1' text='2500000'/><r name='p' platform='0' version='1.0'"
      " url='https://a.example/0'/></resourcesA></serviceSettings>",
      "<serviceSettings><analytics><events><e platform='0' host='https://e.example' key='k'"
      " interval='60'/></events><limits limit='7' url='x'/><endpoint url='https://s.example'/>"
      "<content url='http://c.example'/></analytics><products><p platform='0' product='b'"
      " kind='gems' languages='de'/><p platform='0' product='b' kind='gems'/></products>"
      "</serviceSettings>",
      "<serviceSettings><texts><t number='3' text='h' name='h'/></texts><numbers><n platform='0'"
      " number='1' value4='4'/></numbers><downloads><d platform='0' version='1.5.0.0'"
      " url='https://d.example/p' hash='00112233445566778899aabbccddeeff' end='77'/></downloads>"
      "</serviceSettings>",
      "<serviceSettings><news><n platform='0' languages='de' name='a' number='3' end='0'"
      " product='blade' shopArgument='weekend'><b target='coins'/><b/></n><n platform='0'"
      " languages='de' name='../b' number='3' end='0'/></news><resourcesB><r name='k' platform='0'"
      " url='https://a.example/k' text='25000000'/><r name='a/b' platform='0' url='https://a.example/x'"
      " text='12 MB'/></resourcesB><resourcesC><r name='k' platform='0' url='https://a.example/c'/>"
      "</resourcesC></serviceSettings>",
      "<serviceSettings><products><p platform='0' product='s' secondProduct='t' item='gems'"
      " priceText='4.99' salePriceText='2.49' saleEnd='99999999999' saleAmount='5'/><p platform='0'"
      " product='t' item='more' languages='de'/><p platform='0' product='u' hidden='x'/>"
      "</products></serviceSettings>",
      "<html><body>captive portal</body></html>",
  };
  testing::ReplaySeedMutations(testing::FuzzServiceSettings, seeds, 800, 121, false,
                               testing::kMarkupCharacters);
}

}  // namespace
}  // namespace riposte

// Drives the shop's fuzz entry (grant answers and product files) with mutations of small
// inputs, so that the sanitizer build checks it on every run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/debug.h"
#include "tests/support/source_files.h"

namespace riposte::testing {
// Declared by hand, so the name, namespace and parameter types must match the definition or the
// test will not link. The input is bytes with a size, and it may contain zeros.
int FuzzShopInputs(const std::uint8_t* data, std::size_t size);
}

namespace riposte {
namespace {

// Each seed is one leading byte followed by JSON or XML text. The first seed needs the explicit
// length of 1: as a plain C string, \x00 would end at once and the byte would be lost. In the
// others the text after the escape starts with <, which is not a hex digit; a digit or a letter
// from a to f there would be read as part of the escape. The seeds mix usable entries with empty
// elements, names without a target such as item zz, and extreme numbers such as the lowest 64-bit
// value for coins.
const std::vector<std::string> kSeeds = {
    std::string("\x00", 1) +
        R"([{"id":1,"name":"gems","target":"player","amount":50},{"id":2,"name":"bonusGems","target":"total",)"
        R"("amount":9},{"id":3,"name":"tickets","target":"x","amount":-3},{"id":"4","amount":"1e30"}])",
    "\x01<products><levelGroup id='g'><level level='3' playerLevel='2' coins='30' variantGate='1'/></levelGroup>"
    "<product id='a' coins='10' gems='2' level='1' power='4' category='store' duration='5'><levels name='g'>"
    "<level level='2' playerLevel='1' gems='' power='9'/><level level='2'/></levels></product>"
    "<product id='b' coins='-9223372036854775808'/><product/>"
    "<product id='c'><definitions><ref id='burn'><vars level='12'/></ref><ref id='x'/></definitions>"
    "<perks><ref id='guard' name='G'/><ref id='burn'><entries><entry a='1'/></entries></ref></perks>"
    "</product>"
    "<itemSets><set name='s'><item id='a'/><item id='zz'/></set><set/></itemSets></products>",
    "\x06<products><product id='championPack' category='pack' saleKey='k' unlockKey='u' playerLevel='2'>"
    "<content name='c'><item id='a' amount='3'/><currency id='gems' amount='-1'/></content></product>"
    "<product id='s' category='store' product='p' price='$1' kind='counterBundle' counter='t' counterAmount='9'>"
    "<sale name='k' start='1' end='9'/></product><product id='t' category='store' product='p'/>"
    "<groups><group name='g'><item id='a'/><reward/></group><group/></groups>"
    "<lists><list name='l'><item id='s'/><item id='zz'/></list><list name='pack'/><list/></lists></products>",
    "\x02<registry base='3'><levels><range min='1' max='5' value='2'/></levels><recipes>"
    "<recipe name='r'><categories><category category='' track='t' perks='2'/></categories>"
    "<tracks><track name='t'><entry level='1' duration='5' skipPrice='9' dust='2'/><entry levelMin='2'/></track></tracks>"
    "<rules><rule><when><levelRange min='1'/><itemState state='x' not='1'/><odd/></when>"
    "<offers><perk id='p' tags='a||b'><values v='?eval[1+1]'/></perk><perk/></offers></rule></rules>"
    "</recipe><recipe/></recipes></registry>",
    "\x03<c><on_hit name='2'/><perk name='burn' invert='1'/><knock name='boss'/>"
    "<window values='attack' side='opponent'/><land name='A' values='x|y'/><start/><hit/><bogus/></c>",
    "\x04<user><profileNotes><note name='a' value='2'/></profileNotes><ownDefinitions><definition name='burn' level='1'"
    " playerLevel='3'><vars level='4'/></definition><definition name='guard' level='9'/>"
    "<definition/></ownDefinitions></user>",
};

// The body compares no results, since a mutated input has no expected answer; what counts is that
// each call comes back.
TEST(ShopFuzzTest, MutatedInputsNeverBreakTheReaders) {
  // Stays alive during the whole replay, so that what the readers log about broken inputs is
  // captured.
  engine::LogCapture log;
  // The last argument holds the punctuation of both seed formats, JSON and XML, with a few digits,
  // so it has to be extended if a seed brings in another syntax.
  testing::ReplaySeedMutations(testing::FuzzShopInputs, kSeeds, 2000, 9, false, "[]{}<>/=\"':,0-9");
}

}  // namespace
}  // namespace riposte

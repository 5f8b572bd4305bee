// Drives the fight record readers' fuzz entry with mutations of small elements, so the sanitizer
// build checks them on every run (a libFuzzer build runs the same entry open-ended).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/log.h"
#include "tests/support/source_files.h"

namespace riposte {
namespace testing {
// Declared by hand, so name and parameters have to stay equal to the definition; a difference
// shows up only when linking.
int FuzzFightRecords(const std::uint8_t* data, std::size_t size);
}
namespace {

// There is no expectation on results: the test passes when each call returns without a crash or a
// sanitizer report.
TEST(FightRecordsFuzzTest, MutatedElementsNeverCrashTheReaders) {
  std::string many = "<package name='p'><events>";
  // Builds a package with 300 sound events, so that one seed carries a long list as well as the
  // short ones.
  for (int i = 0; i < 300; ++i) many += "<sound on='hit'><s name='a'/></sound>";
  many += "</events></package>";
  // Several numbers sit at the edges of float: 1e40 and 1e39 exceed its largest value, about
  // 3.4e38, while 1e38 still fits. There are also nan and a negative zero.
  const std::vector<std::string> seeds = {
      "<package name='fire'><alias name='a'/><triggers><start/><end/></triggers>"
      "<events><sound on='hit'><s name='whoosh'/></sound>"
      "<sprite name='burst' sprite='spark' sx='2'><anchor kind='fixed' flag='1' number='6'/></sprite>"
      "</events></package>",
      many,
      "<stop name='burn' id='x' value='1+2' duration='?add[1,2]'/>",
      "<ui_event frame='3' start='2' frames='5' a='1.5' b='-2' c='1e40' d='nan'/>",
      "<ui_b value='0' invert='1' side='other'/>",
      "<a kind='entity' node='flip' dx='1e38' dy='-1e38' recompute='true' mode='previous'/>",
      "<a kind='sub' side='third'/>",
      "<stats value='1e39' x='nan' y='-0' z='2'><entry name='a' value='1.5'/><entry value='2'/>"
      "<other name='b'/></stats>",
      "<input key='any' flag='yes'><i name='right' type='press'/><i name='punch' type='hold'/>"
      "<i name='nothing' type='release'/></input>",
      "<input_key key='first' side='opponent' invert='1' a='first' b='none' c='' d='x' e='first'/>",
      "<input_key key='none' side='world' flag='1' k='none'/>",
  };
  testing::ReplaySeedMutations(testing::FuzzFightRecords, seeds, 3000, 142, true);
  for (const std::string& seed : seeds) {
    // Feeds the seeds unmutated too, each behind one leading byte from 0 to 6: 11 seeds give 77
    // calls. The count-and-character string constructor keeps the byte 0, which a C string would
    // lose.
    for (int selector = 0; selector < 7; ++selector) testing::Feed(testing::FuzzFightRecords, std::string(1, char(selector)) + seed);
  }
}

}  // namespace
}  // namespace riposte

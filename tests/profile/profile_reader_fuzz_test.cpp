// Drives the profile readers' fuzz entry with mutations of small user elements, so that the
// sanitizer build checks it on every run.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/debug.h"
#include "profile/game_data.h"
#include "storage/stored_data.h"
#include "tests/support/source_files.h"

namespace riposte::testing {
// Declared by hand here, so the namespace and parameter types must match the definition exactly,
// or the test does not link.
int FuzzProfileReader(const std::uint8_t* data, std::size_t size);
}

namespace riposte {
namespace {

// Each seed is one whole User element that puts awkward input before the readers: numbers at or
// past integer limits (2147483647, 4294967295, and 99999999999999999999, which fits no 64-bit
// type), nameless and duplicate records, and comments or text between elements. Adjacent string
// literals join into one seed, so only the comma after a closing User tag separates two seeds;
// dropping it would silently merge them.
const std::vector<std::string> kProfileReaderFuzzSeeds = {
    "<User coins='501' coinScale='2' gems='-3' paidGems='99' level='0' experience='4294967295' "
    "energy='-7'"
    " energyTime='-1' mode='alternate' tagColor='0x12345678' coinImage='a.png' entryKey='a|b' "
    "fightKey='|||'>"
    "<records><record name='g|e|s' opened='2147483647' seedA='x'/><record/></records>"
    "<entries><entry name='g|e|' position='-1' seedA='99999999999999999999'/><entry "
    "name='g|e|'/></entries>"
    "<keys><key name=''/><key name='k'/></keys><values><periodLimit value='q'/></values></User>",
    "<User "
    "sharedLegacy='[{\"productId\":\"p\",\"s1\":0,\"s2\":1,\"extra\":{\"value\":1}},{\"data\":[1]},"
    "7,null]'>"
    "<shared><pending><p t1='a' k0='y' f3='y'/></pending><finished><p k2='y' pl='!!notbase64' "
    "f2='n'/>"
    "</finished></shared><script><stages><stage/></stages><variables><var/><var "
    "name='a'/></variables></script>"
    "<amounts><amount name='x' value='2147483647'/></amounts><flags><flag/></flags><ids><id/><!-- "
    "c --><id name='i'/>"
    "</ids><store><Timer name='t' deadline='5'/></store><online value='v'><x/></online></User>",
    "<User level='3'><Items><Item id='blade' equipped='True' count='2' timerEnd='-1'>"
    "<process id='sharpen' itemLevel='2' playerLevel='x' timerEnd='9223372036854775807'/>"
    "<perks><perk id='p' values='1|2'/></perks></Item><Item id='' count='-5'><process/></Item>"
    "</Items></User>",
    "<User><progressLists><notes><note value='5' name='a'/><note value='x'/><!-- c --><note "
    "value='7' "
    "name=''/></notes><listEntries><listEntry id='s|a' first='2147483647' second='-1'/><listEntry/>"
    "<other/></listEntries></progressLists></User>",
    "<User language='' tutorial='fifth' hints='x' messageFlag='True' selectedContent2='c'>"
    "<bought><items><item name='p'/><item/><!-- c --><item name='p'/>text</items><items/></bought>"
    "<values><m value='2147483647'/></values><seen><seenName name='s'/></seen></User>",
};

// Nothing is expected of the values read: the test fails by crashing or by a sanitizer report.
TEST(ProfileReaderFuzzTest, MutatedUserElementsNeverCrashTheReaders) {
  engine::LogCapture log;
  testing::ReplaySeedMutations(testing::FuzzProfileReader, kProfileReaderFuzzSeeds, 600, 311, false,
                               "<>/=\"' 0-9|");
  // Both are reached through static calls and outlive the test body, so they are reset before
  // another test in the same process uses them.
  GameData::Reset();
  SaveScheduler::ResetForTests();
}

}  // namespace
}  // namespace riposte

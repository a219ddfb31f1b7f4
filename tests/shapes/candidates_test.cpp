// The candidate list (order, duplicates, the nine-entry limit, count repair), the -C filter and
// the composition of a candidate with the glyph's modifier.
#include "core/job.h"
#include "shapes/candidates.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace {

// Pins down how addCandidate ranks, limits, filters and composes what it stores in a glyph, and
// how filterAccepts reads a filter string. The fixture makes its own job current, which is how a
// charFilter set on that job reaches addCandidate, whose only arguments are the glyph, a code and
// a weight. Most tests add candidates to the shared glyph and then compare the whole list, the
// front code or a single weight. The table at the end calls filterAccepts directly and needs no
// job.
class CandidateTest : public ::testing::Test {
  protected:
    void SetUp() override { setCurrentJob(&job); }

    // Clears the current job while it still exists; the member is destroyed with the fixture right
    // after, and the pointer would otherwise dangle into the next test.
    void TearDown() override { setCurrentJob(nullptr); }

    // The valid entries as (code, weight) pairs, best first.
    std::vector<std::pair<uint16_t, int32_t>> entries() const
    {
        // Trusts candidateCount as it stands, so call this only after something has left the count
        // between 0 and 9.
        std::vector<std::pair<uint16_t, int32_t>> list;
        for (int32_t i = 0; i < glyph.candidateCount; ++i)
            list.emplace_back(glyph.candidateCodes[i], glyph.candidateWeights[i]);
        return list;
    }

    OcrJob job;
    // GoogleTest builds a new fixture for each test, so the list starts empty and no modifier
    // carries over.
    Glyph glyph;
};

using Entries = std::vector<std::pair<uint16_t, int32_t>>;

TEST_F(CandidateTest, OrdersByFallingWeightAndFrontEntrySetsCode)
{
    addCandidate(&glyph, 'a', 80);
    EXPECT_EQ(glyph.code, 'a');
    addCandidate(&glyph, 'b', 90);
    addCandidate(&glyph, 'c', 85);
    EXPECT_EQ(entries(), (Entries{{'b', 90}, {'c', 85}, {'a', 80}}));
    EXPECT_EQ(glyph.code, 'b');
}

TEST_F(CandidateTest, AnEntryBehindTheFrontLeavesCodeAlone)
{
    glyph.code = 'q'; // set directly by some other stage
    addCandidate(&glyph, 'a', 90);
    // Set a second time because 'a' entered an empty list, became the front entry and so overwrote
    // the first 'q'. 'b' at 80 lands behind 'a' at 90 and must not touch the code.
    glyph.code = 'q';
    addCandidate(&glyph, 'b', 80);
    EXPECT_EQ(glyph.code, 'q');
}

TEST_F(CandidateTest, SameCodeAndWeightTwiceKeepsOneEntry)
{
    addCandidate(&glyph, 'e', 90);
    addCandidate(&glyph, 'e', 90);
    EXPECT_EQ(entries(), (Entries{{'e', 90}}));
}

TEST_F(CandidateTest, HigherWeightMovesCodeAheadLowerIsIgnored)
{
    addCandidate(&glyph, 'e', 90);
    addCandidate(&glyph, 'x', 94);
    addCandidate(&glyph, 'y', 90);
    ASSERT_EQ(entries(), (Entries{{'x', 94}, {'e', 90}, {'y', 90}}));
    // 'e' stands second at 90; at 95 its old entry goes and a new one is placed ahead of 'x' at
    // 94, so the list stays at three. The later 60 is below the stored 95 and changes nothing.
    addCandidate(&glyph, 'e', 95);
    EXPECT_EQ(entries(), (Entries{{'e', 95}, {'x', 94}, {'y', 90}}));
    EXPECT_EQ(glyph.code, 'e');
    addCandidate(&glyph, 'e', 60);
    EXPECT_EQ(entries(), (Entries{{'e', 95}, {'x', 94}, {'y', 90}}));
}

TEST_F(CandidateTest, RaisedWeightReinsertsBehindEqualWeights)
{
    addCandidate(&glyph, 'a', 94);
    addCandidate(&glyph, 'b', 80);
    // Raising 'b' from 80 to 94 only ties with 'a', and a tie goes behind the entries already
    // there, so 'a' keeps the front and the code.
    addCandidate(&glyph, 'b', 94);
    EXPECT_EQ(entries(), (Entries{{'a', 94}, {'b', 94}}));
    EXPECT_EQ(glyph.code, 'a');
}

TEST_F(CandidateTest, EqualWeightsKeepArrivalOrderAndTheFirstSetsCode)
{
    addCandidate(&glyph, 'a', 90);
    addCandidate(&glyph, 'b', 90);
    addCandidate(&glyph, 'c', 90);
    EXPECT_EQ(entries(), (Entries{{'a', 90}, {'b', 90}, {'c', 90}}));
    EXPECT_EQ(glyph.code, 'a');
}

TEST_F(CandidateTest, TenFallingCandidatesLeaveNine)
{
    // Weights fall from 100 for 'a' to 91 for 'j'; the tenth finds nine heavier entries and is
    // dropped. A weight of 0 from candidateWeight means the code is not listed.
    for (int32_t i = 0; i < 10; ++i)
        addCandidate(&glyph, static_cast<uint16_t>('a' + i), 100 - i);
    ASSERT_EQ(glyph.candidateCount, 9);
    EXPECT_EQ(glyph.candidateCodes[8], 'i');
    EXPECT_EQ(candidateWeight(&glyph, 'j'), 0);
    EXPECT_EQ(glyph.code, 'a');
}

TEST_F(CandidateTest, FullListDropsAnEqualWeightNewcomer)
{
    for (int32_t i = 0; i < 9; ++i)
        addCandidate(&glyph, static_cast<uint16_t>('a' + i), 90);
    // A tie is placed after its equals, which here would be a tenth place, so the newcomer is lost
    // rather than 'i'.
    addCandidate(&glyph, 'z', 90);
    EXPECT_EQ(glyph.candidateCount, 9);
    EXPECT_EQ(candidateWeight(&glyph, 'z'), 0);
    EXPECT_EQ(glyph.candidateCodes[8], 'i');
}

TEST_F(CandidateTest, BestTenthPushesTheLowestOut)
{
    for (int32_t i = 0; i < 9; ++i)
        addCandidate(&glyph, static_cast<uint16_t>('a' + i), 90 - i);
    addCandidate(&glyph, 'z', 99);
    ASSERT_EQ(glyph.candidateCount, 9);
    EXPECT_EQ(glyph.candidateCodes[0], 'z');
    EXPECT_EQ(glyph.code, 'z');
    EXPECT_EQ(glyph.candidateCodes[8], 'h');
    EXPECT_EQ(candidateWeight(&glyph, 'i'), 0); // weight 82 fell off
}

TEST_F(CandidateTest, BrokenCountsAreRepairedToEmpty)
{
    struct Case {
        int32_t count;
        int32_t expectedAfterAdd;
    };

    // 9 is the largest valid count (the list stays full, the low newcomer is dropped); 10 and
    // above, and negative counts, are an uninitialised list.
    const Case cases[] = {{9, 9}, {10, 1}, {11, 1}, {123456, 1}, {-1, 1}, {-77, 1}};
    for (const Case &c : cases) {
        Glyph g;
        // Every slot holds a stale entry heavier than the 50 added below. If a broken count were
        // merely clamped to 9, 'x' would be dropped instead of ending up first.
        for (int32_t i = 0; i < MAX_CANDIDATE_SLOTS; ++i) {
            g.candidateCodes[i] = static_cast<uint16_t>('A' + i);
            g.candidateWeights[i] = 100;
        }
        g.candidateCount = c.count;
        addCandidate(&g, 'x', 50);
        EXPECT_EQ(g.candidateCount, c.expectedAfterAdd) << "count " << c.count;
        if (c.expectedAfterAdd == 1) {
            EXPECT_EQ(g.candidateCodes[0], 'x') << "count " << c.count;
            EXPECT_EQ(g.code, 'x') << "count " << c.count;
        }
    }
}

TEST_F(CandidateTest, CandidateWeightRepairsTheCountToo)
{
    glyph.candidateCodes[0] = 'a';
    glyph.candidateWeights[0] = 77;
    // One past the largest valid count: the lookup resets it to 0 and misses 'a', although slot 0
    // still holds it. Restoring the count to 1 makes the 77 visible again, so the repair leaves
    // that slot alone.
    glyph.candidateCount = 10;
    EXPECT_EQ(candidateWeight(&glyph, 'a'), 0);
    EXPECT_EQ(glyph.candidateCount, 0);
    glyph.candidateCount = 1;
    EXPECT_EQ(candidateWeight(&glyph, 'a'), 77);
    EXPECT_EQ(candidateWeight(&glyph, 'b'), 0);
}

TEST_F(CandidateTest, NoneAndUnknownAreNeverCandidates)
{
    addCandidate(&glyph, 0, 100);
    addCandidate(&glyph, UNKNOWN_CODE, 100);
    EXPECT_EQ(glyph.candidateCount, 0);
    addCandidate(&glyph, PICTURE_CODE, 100);
    EXPECT_EQ(glyph.candidateCount, 1);
}

TEST_F(CandidateTest, AcuteModifierComposesTheStoredCode)
{
    glyph.modifier = 0xB4;
    addCandidate(&glyph, 'e', 90);
    EXPECT_EQ(entries(), (Entries{{0x00E9, 90}}));
    EXPECT_EQ(glyph.code, 0x00E9);
    // The lookup does not compose its argument: callers must ask for the stored code, 0x00E9, even
    // while the modifier is still set.
    EXPECT_EQ(candidateWeight(&glyph, 'e'), 0);
    EXPECT_EQ(candidateWeight(&glyph, 0x00E9), 90);
}

TEST_F(CandidateTest, ModifierSpaceOrZeroComposesNothing)
{
    for (uint16_t modifier : {uint16_t{0}, uint16_t{32}}) {
        Glyph g;
        g.modifier = modifier;
        addCandidate(&g, 'e', 90);
        EXPECT_EQ(g.candidateCodes[0], 'e') << "modifier " << modifier;
    }
}

TEST_F(CandidateTest, FilterZeroToNineTakesTheDigitNotTheLetter)
{
    job.charFilter = "0-9";
    // Refused before ranking, so its higher weight does not help it.
    addCandidate(&glyph, 'O', 99);
    addCandidate(&glyph, '0', 90);
    EXPECT_EQ(entries(), (Entries{{'0', 90}}));
}

TEST_F(CandidateTest, FilterDropsCodesAbove255WhateverTheFilterSays)
{
    // 0x0161 would read as 'a' if it were cut to eight bits.
    job.charFilter = "a";
    addCandidate(&glyph, 0x0161, 90);
    addCandidate(&glyph, 0x0100, 90);
    EXPECT_EQ(glyph.candidateCount, 0);
    // A null filter on the job means no filtering, whereas filterAccepts itself returns 0 for
    // null, as the table below shows. The null check therefore has to come before that call.
    job.charFilter = nullptr;
    addCandidate(&glyph, 0x0161, 90);
    EXPECT_EQ(entries(), (Entries{{0x0161, 90}}));
}

TEST_F(CandidateTest, FilterJudgesTheCodeBeforeComposition)
{
    glyph.modifier = 0xB4;
    job.charFilter = "e";
    addCandidate(&glyph, 'e', 90);
    EXPECT_EQ(entries(), (Entries{{0x00E9, 90}}));

    Glyph other;
    other.modifier = 0xB4;
    // The reverse case: the filter names only the composed code 0xE9, but it is asked about plain
    // 'e' and refuses it.
    job.charFilter = "\xE9";
    addCandidate(&other, 'e', 90);
    EXPECT_EQ(other.candidateCount, 0);
}

TEST_F(CandidateTest, EmptyFilterAcceptsNothing)
{
    // Unlike null, an empty string is a filter in force, one without members.
    job.charFilter = "";
    addCandidate(&glyph, 'a', 90);
    EXPECT_EQ(glyph.candidateCount, 0);
}

struct FilterCase {
    const char *filter;
    uint16_t code;
    int32_t accepted;
};

TEST(FilterAccepts, Table)
{
    // Backslashes are doubled by C++, so "a-z\\-" is the five characters a-z\- to the function. In
    // "a-c-e" the 'c' both ends one range and starts the next, which lets 'd' in; "z-a" spans
    // nothing. With signed bytes, \xE0 to \xFF would run from -32 to -1 and miss 0x00E9, which is
    // 233.
    const FilterCase cases[] = {
        {nullptr, 'a', 0},
        {"", 'a', 0},
        // A range includes both ends.
        {"0-9", 'O', 0},
        {"0-9", '0', 1},
        {"0-9", '9', 1},
        {"0-9", '/', 0},
        {"0-9", ':', 0},
        {"0-9", '-', 0},
        // Plain members.
        {"ACGT", 'B', 0},
        {"ACGT", 'G', 1},
        {"ACGT", 'T', 1},
        // The dash and the backslash only escaped.
        {"a-z\\-", '-', 1},
        {"a-z\\-", 'q', 1},
        {"a-z\\-", '\\', 0},
        {"a-z\\-", 'A', 0},
        {"\\\\", '\\', 1},
        {"\\\\", '-', 0},
        {"0-9\\-.", '-', 1},
        {"0-9\\-.", '.', 1},
        {"0-9\\-.", '7', 1},
        // A filter starting with a backslash: position 0 has nothing before it.
        {"\\", '\\', 0},
        {"\\-", '-', 1},
        {"\\a", 'a', 1},
        {"\\a", '\\', 0},
        {"\\0-9", '5', 1},
        // A dash first is neither a range nor the dash; a dash last ends the range scan.
        {"-a", '-', 0},
        {"-a", 'a', 1},
        {"0-", '5', 0},
        {"0-", '0', 1},
        {"0-", '-', 0},
        {"a-", 'b', 0},
        // An escaped dash forms no range.
        {"a\\-z", 'm', 0},
        {"a\\-z", 'z', 1},
        {"a\\-z", '-', 1},
        // Chained and reversed ranges.
        {"a-c-e", 'd', 1},
        {"a-c-e", 'f', 0},
        {"z-a", 'm', 0},
        {"a-zA-Z", 'Q', 1},
        {"a-zA-Z", '5', 0},
        // Ranges compare unsigned bytes.
        {"\xE0-\xFF", 0x00E9, 1},
        {"\xE0-\xFF", 'a', 0},
        {"\x01-\x7F", 0x00E9, 0},
    };
    for (const FilterCase &c : cases)
        EXPECT_EQ(filterAccepts(c.filter, c.code), c.accepted)
            << "filter \"" << (c.filter ? c.filter : "(none)") << "\" code " << c.code;
}

} // namespace

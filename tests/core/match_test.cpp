/*
 * Checks the parser of "name:value," texts through match() and through AttributeReader. match()
 * keeps its last parse, and an empty text looks up in that, so the order of calls matters; a
 * reader holds its own items instead.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "AttributeReader.h"
#include "match.h"

namespace {

struct MatchCase {
  const char *text;
  const char *find;
  const char *expected;
};

TEST(Match, ParsesThenLooksUp) {
  // An empty element is skipped, but one of colons alone ends the parse: "a:1,:::,b:2," finds no
  // b. The first value and the first item of a name win, and blanks inside values are dropped.
  const MatchCase cases[] = {
      {"id:5,pos-x:1.5,pos-y:2,", "pos-x", "1.5"},
      {"id:5,pos-x:1.5,pos-y:2,", "pos-z", ""},
      {"a:1,,b:2", "b", "2"},
      {"a:1:9,b:2,", "a", "1"},
      {"a::1,", "a", "1"},
      {":7,b:2,", "7", ""},
      {"a:1,:::,b:2,", "b", ""},
      {"a:1,a:2,", "a", "1"},
      {"name: Big Bad,", "name", "BigBad"},
      {"a:1", "a", "1"},
      {"flag,", "flag", ""},
      {"a:1,", "", ""},
      {"id:1,", "ID", ""},
      {"a:\t1\r\n,b:2,", "a", "1"},
  };
  for (const MatchCase &c : cases) EXPECT_EQ(vt::match(c.text, c.find), c.expected) << c.text << " / " << c.find;
}

TEST(Match, EmptyTextLooksUpTheLastParse) {
  // An empty name finds nothing; the call is made for its parse, which replaces the items of the
  // one before.
  vt::match("x:1,y:2,", "");
  EXPECT_EQ(vt::match("", "y"), "2");
  EXPECT_EQ(vt::match("", "x"), "1");
  vt::match("z:3,", "");
  EXPECT_EQ(vt::match("", "x"), "");
  EXPECT_EQ(vt::match("", "z"), "3");
}

TEST(Match, ManyEmptyElementsKeepOnlyRealItems) {
  EXPECT_EQ(vt::match("a:1,,,,b:2", "b"), "2");
  EXPECT_EQ(vt::match("", "a"), "1");
}

// Each reader holds what it parsed: another parse in between (a reader
// inside a reader, or match() itself) takes nothing from it.
TEST(AttributeReader, ReadersDoNotShareTheirItems) {
  vt::AttributeReader outer("id:5,name:outer,");
  vt::AttributeReader inner("name:inner,");
  vt::match("name:matched,", "");
  EXPECT_EQ(outer.readText("name"), std::optional<std::string>("outer"));
  EXPECT_EQ(outer.readInt("id"), std::optional<int>(5));
  EXPECT_EQ(inner.readText("name"), std::optional<std::string>("inner"));
  // Missing, so nullopt, and not the 5 that the outer reader holds.
  EXPECT_EQ(inner.readInt("id"), std::nullopt);
  EXPECT_EQ(vt::match("", "name"), "matched");
  // An empty text has no items, whatever was parsed last.
  EXPECT_EQ(vt::AttributeReader("").readText("name"), std::nullopt);
  EXPECT_EQ(vt::AttributeItems("a:1,,b:2").count(), 2);
}

}  // namespace

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "files.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;

// Both ways of writing: a file that was there is replaced whole, and no
// temporary file stays behind.
TEST(ReplaceFile, WritesANewFileOrReplacesTheOldOneWhole) {
  for (vt::FileSync sync : {vt::SYNC_NONE, vt::SYNC_DISK}) {
    std::string dir = vt_test::makeTempDir();
    std::string path = dir + "/out.txt";
    std::string error;
    ASSERT_EQ(vt::replaceFile(path, "first\n", error, sync), 0) << error;
    EXPECT_EQ(vt_test::readFile(path), "first\n");
    ASSERT_EQ(vt::replaceFile(path, "second", error, sync), 0) << error;
    EXPECT_EQ(vt_test::readFile(path), "second");
    EXPECT_FALSE(fs::exists(path + ".tmp"));
    fs::remove_all(dir);
  }
}

// Each step that can fail says which, names the file and keeps what was there.
TEST(ReplaceFile, AFailureSaysWhereAndLeavesTheOldFile) {
  std::string dir = vt_test::makeTempDir();
  std::string error;

  std::string blocked = dir + "/blocked.txt";
  vt_test::writeFile(blocked, "old");
  fs::create_directory(blocked + ".tmp");  // the temporary file cannot be made
  EXPECT_EQ(vt::replaceFile(blocked, "new", error, vt::SYNC_DISK), -1);
  EXPECT_EQ(error, "cannot create '" + blocked + ".tmp': Is a directory");
  EXPECT_EQ(vt_test::readFile(blocked), "old");

  std::string folder = dir + "/folder";  // a folder cannot take a file's place
  fs::create_directories(folder + "/inside");
  EXPECT_EQ(vt::replaceFile(folder, "new", error), -1);
  EXPECT_TRUE(vt_test::contains(error, "cannot rename '" + folder + ".tmp': ")) << error;
  EXPECT_TRUE(vt_test::contains(error, "(to '" + folder + "')")) << error;
  EXPECT_TRUE(fs::is_directory(folder + "/inside"));
  EXPECT_FALSE(fs::exists(folder + ".tmp"));

  std::string nowhere = dir + "/missing/out.txt";
  EXPECT_EQ(vt::replaceFile(nowhere, "new", error), -1);
  EXPECT_EQ(error, "cannot create '" + nowhere + ".tmp': No such file or directory");
  fs::remove_all(dir);
}

}  // namespace

#include "plugin/option_file.h"

#include <filesystem>
#include <fstream>

#include "tests/plugin/linked_plugin.h"

namespace plugin::test {
namespace {

namespace fs = std::filesystem;

constexpr char FileName[] = "Zorvane_Miraloq_Talvexa.ini";

// Works in a folder named for the test, so that tests which run beside it do not meet its file.
class OptionFile : public LinkedPlugin {
 protected:
  OptionFile() {
    fs::create_directory(folder_);
    fs::current_path(folder_);
  }
  ~OptionFile() override {
    fs::remove(FileName);
    fs::current_path(folder_.parent_path());
    fs::remove(folder_);
  }

  static void Write(const std::string& text) { std::ofstream(FileName, std::ios::binary) << text; }

  /// The options that a file gives, as ten digits.
  static std::string OptionsOf(const std::string& text) {
    Write(text);
    Options options = DefaultOptions;
    ReadOptionFile(options);
    std::string digits;
    for (uint8_t option : options) digits += std::to_string(option);
    return digits;
  }

 private:
  const fs::path folder_ = fs::absolute(testing::UnitTest::GetInstance()->current_test_info()->name());
};

TEST_F(OptionFile, TakesTheLowestBitOfEachLinesNumber) {
  EXPECT_EQ(OptionsOf("1\n0\n3\n0x10\n011\n09\n-1\nyes\n2\n1\n0\n"), "1010101001");
  EXPECT_EQ(OptionsOf(" \t+1 remark\r\n\r\n0XB\r\n0x\r\n0x-1\r\n- 1\r\n+-1\r\n-0xf\r\n0b1\r\n1.0\r\n"), "1010000101");
}

TEST_F(OptionFile, NumbersSaturateAt32Bits) {
  EXPECT_EQ(OptionsOf("4294967294\n4294967296\n-4294967294\n-4294967296\n0xFFFFFFFE\n0x100000000\n037777777776\n"
                      "040000000000\n000000000000000000000002\n99999999999999999999998\n"),
            "0101010101");
}

TEST_F(OptionFile, AShortFileRepeatsItsLastLineAndAnEmptyOneLeavesTheDefaults) {
  EXPECT_EQ(OptionsOf("0\n0\n1\n"), "0011111111");
  EXPECT_EQ(OptionsOf("1"), "1111111111");
  EXPECT_EQ(OptionsOf("1\n\n"), "1000000000");
  EXPECT_EQ(OptionsOf(""), "0100000000");
}

TEST_F(OptionFile, ALongLineCountsAsSeveral) {
  const std::string blanks(61, ' ');
  EXPECT_EQ(OptionsOf(blanks + "1\n1\n0\n"), "1100000000");
  EXPECT_EQ(OptionsOf(blanks + " 1\n1\n0\n"), "1010000000");
  EXPECT_EQ(OptionsOf(blanks + "2345\n0\n"), "1100000000");
}

TEST_F(OptionFile, ReachesTheDriverAtEveryStart) {
  const auto commandsOfAStart = [&] {
    host.Start(1, 0);
    Calls commands(calls.end() - 4, calls.end() - 1);
    host.Stop();
    return commands;
  };
  Write("1\n0\n1\n0\n1\n0\n0\n0\n0\n1\n");
  EXPECT_EQ(commandsOfAStart(), (Calls{"Cmd_ExtIO(7, 1, 0)", "Cmd_ExtIO(6, 0, 0)", "Cmd_ExtIO(48, 133, 0)"}));
  fs::remove(FileName);
  EXPECT_EQ(commandsOfAStart(), (Calls{"Cmd_ExtIO(7, 0, 0)", "Cmd_ExtIO(6, 1, 0)", "Cmd_ExtIO(48, 0, 0)"}));
}

}  // namespace
}  // namespace plugin::test

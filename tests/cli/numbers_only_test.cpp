// The numbers-only option through the command-line program: `nvocr -n 1` hands it to the
// engine, which then reads every glyph with the digit recogniser alone. Also the program's
// answers without a file: the version line and the usage text.
#include <array>
#include <cctype>
#include <cstdio>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

const std::string NVOCR = std::string(NVOCR_BINARY_DIR) + "/src/cli/nvocr";
const std::string PAGE = std::string(NVOCR_SOURCE_DIR) + "/tests/data/digits-words.png";

// The standard output of nvocr with the arguments (the exit status must be 0).
std::string runCommand(const std::string &arguments)
{
    const std::string command = "'" + NVOCR + "' " + arguments;
    std::string out;
    FILE *pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        ADD_FAILURE() << "cannot run " << command;
        return out;
    }
    std::array<char, 256> buffer{};
    size_t n = 0;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        out.append(buffer.data(), n);
    EXPECT_EQ(pclose(pipe), 0) << command;
    return out;
}

// The standard output of nvocr with the arguments on the page.
std::string runNvocr(const std::string &arguments) { return runCommand(arguments + " '" + PAGE + "'"); }

std::string withoutSpaces(const std::string &text)
{
    std::string kept;
    for (char c : text)
        if (c != ' ' && c != '\r' && c != '\n') kept += c;
    return kept;
}

// "In 1984 and 2023, 350 of 7 went." in 12-pt Liberation Sans. Normally the words are read;
// with -n 1 only the numbers, the comma and the full stop remain, and the o of "of", a round
// glyph, is read as the digit 0. Spaces are left out: the word gaps are measured elsewhere.
TEST(CliNumbersOnly, MixedLineKeepsOnlyItsNumbers)
{
    const std::string normal = runNvocr("");
    EXPECT_NE(normal.find("and"), std::string::npos) << normal;
    EXPECT_NE(normal.find("went."), std::string::npos) << normal;

    const std::string numbers = runNvocr("-n 1");
    EXPECT_EQ(withoutSpaces(numbers), "19842023,35007.") << numbers;
    for (char c : numbers)
        EXPECT_FALSE(std::isalpha(static_cast<unsigned char>(c))) << numbers;
    // -n 0 is the normal reading.
    EXPECT_EQ(runNvocr("-n 0"), normal);
}

// --version prints the version line, also without a file; --help and a bare call the usage.
TEST(Cli, VersionAndUsageWithoutAFile)
{
    const std::string version = runCommand("--version");
    EXPECT_EQ(version.rfind("nvocr ", 0), 0u) << version;
    EXPECT_EQ(version.find('\n'), version.size() - 1) << version;
    for (const char *arguments : {"", "--help", "--help --version"})
        EXPECT_EQ(runCommand(arguments).rfind("Usage: nvocr", 0), 0u) << arguments;
}

} // namespace

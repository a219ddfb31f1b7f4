// The replay driver: feeds every file of the folders (or the files) named on the command line
// to the target's LLVMFuzzerTestOneInput, in name order, as the fuzzer would replay a corpus.
// Built with any compiler, so the committed corpora run as ordinary tests (and under the
// sanitizers of the build that compiles them). A crash ends the process as it would the fuzzer.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> inputFiles(const std::vector<std::string> &arguments)
{
    std::vector<fs::path> files;
    for (const std::string &argument : arguments) {
        if (fs::is_directory(argument)) {
            std::vector<fs::path> folder;
            for (const fs::directory_entry &entry : fs::directory_iterator(argument)) {
                if (entry.is_regular_file()) folder.push_back(entry.path());
            }
            std::sort(folder.begin(), folder.end());
            files.insert(files.end(), folder.begin(), folder.end());
        } else {
            files.emplace_back(argument);
        }
    }
    return files;
}

bool readWholeFile(const fs::path &path, std::vector<uint8_t> &bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s CORPUS-FOLDER-OR-FILE...\n", argv[0]);
        return 2;
    }
    const std::vector<fs::path> files = inputFiles(std::vector<std::string>(argv + 1, argv + argc));
    if (files.empty()) {
        std::fprintf(stderr, "no input files\n");
        return 1;
    }
    std::vector<uint8_t> bytes;
    for (const fs::path &file : files) {
        if (!readWholeFile(file, bytes)) {
            std::fprintf(stderr, "cannot read %s\n", file.c_str());
            return 1;
        }
        // A copy of exactly the input's size, so a read past its end is seen by the sanitizers.
        const std::vector<uint8_t> input(bytes);
        LLVMFuzzerTestOneInput(input.data(), input.size());
    }
    std::printf("replayed %zu inputs\n", files.size());
    return 0;
}

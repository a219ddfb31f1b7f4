// The scratch directory lives under $TMPDIR (else /tmp) and holds at most a few files, one per
// name the target uses; it and they are removed at exit, so a long fuzzing run leaves nothing.
#include "scratch_file.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <system_error>
#include <unistd.h>

namespace {

struct FileCloser {
    void operator()(std::FILE *file) const { std::fclose(file); }
};

struct ScratchDirectory {
    std::string path;

    ScratchDirectory()
    {
        const char *tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/nvocr-fuzz-XXXXXX";
        if (mkdtemp(pattern.data())) path = pattern;
    }

    ~ScratchDirectory()
    {
        std::error_code ignored;
        if (!path.empty()) std::filesystem::remove_all(path, ignored);
    }

    ScratchDirectory(const ScratchDirectory &) = delete;
    ScratchDirectory &operator=(const ScratchDirectory &) = delete;
};

const std::string &scratchDirectory()
{
    static const ScratchDirectory directory;
    return directory.path;
}

} // namespace

std::string writeScratchFile(std::string_view name, std::span<const uint8_t> bytes)
{
    const std::string &directory = scratchDirectory();
    if (directory.empty()) return {};
    std::string path = directory + "/" + std::string(name);
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!file) return {};
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file.get()) < bytes.size()) return {};
    if (std::fclose(file.release()) != 0) return {};
    return path;
}

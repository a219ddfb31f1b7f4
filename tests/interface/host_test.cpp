// What a host program can rely on when it calls the library: calls from many threads give the
// same texts as calls from one, bad files give their error texts, no file is left behind, and
// faults from outside (a file that changes or goes, a page too large for memory, a temporary
// directory that cannot be made or written) give an error text in a live process.
#include "nvocr.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define NVOCR_TEST_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define NVOCR_TEST_UNDER_ASAN 1
#endif
#endif

namespace {

const std::string DATA = std::string(NVOCR_SOURCE_DIR) + "/tests/data/";
const std::string SAMPLE = std::string(NVOCR_SOURCE_DIR) + "/samples/sample.png";
const std::string OCR_PAGES = std::string(NVOCR_CORPUS_DIR) + "/ocr/";
const std::string BARCODES = std::string(NVOCR_CORPUS_DIR) + "/barcode/";
const std::string CLI = std::string(NVOCR_BINARY_DIR) + "/src/cli/nvocr";

std::string take(const char *text)
{
    std::string s = text ? text : "(null)";
    std::free(const_cast<char *>(text));
    return s;
}

std::string readFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void writeFile(const std::string &path, const std::string &bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

bool exists(const std::string &path) { return access(path.c_str(), F_OK) == 0; }

// A scratch folder, removed with its files afterwards.
struct ScratchDir {
    std::string path;

    ScratchDir()
    {
        char pattern[] = "/tmp/nvocr-host-XXXXXX";
        path = mkdtemp(pattern);
    }

    ~ScratchDir() { std::system(("rm -rf '" + path + "'").c_str()); }

    std::string file(const std::string &name) const { return path + "/" + name; }

    int entryCount() const
    {
        int n = 0;
        DIR *d = opendir(path.c_str());
        while (dirent *e = readdir(d))
            if (std::string(e->d_name) != "." && std::string(e->d_name) != "..") ++n;
        closedir(d);
        return n;
    }
};

// $TMPDIR set for the test's duration.
struct ScopedTmpDir {
    std::string saved;
    bool had;

    explicit ScopedTmpDir(const std::string &value)
    {
        const char *old = std::getenv("TMPDIR");
        had = old != nullptr;
        saved = had ? old : "";
        setenv("TMPDIR", value.c_str(), 1);
    }

    ~ScopedTmpDir()
    {
        if (had)
            setenv("TMPDIR", saved.c_str(), 1);
        else
            unsetenv("TMPDIR");
    }
};

// Runs `body` in a child process (so that limits set there stay there) and returns what it
// wrote to the pipe, or "(child died)" when it did not end normally.
std::string inChild(const std::function<std::string()> &body)
{
    int fds[2];
    if (pipe(fds) != 0) return "(no pipe)";
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        const std::string text = body();
        const ssize_t written = write(fds[1], text.data(), text.size());
        _exit(written == static_cast<ssize_t>(text.size()) ? 0 : 1);
    }
    close(fds[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? text : "(child died)";
}

// One call of the mix: which call, on which file, with which rectangle.
struct Call {
    enum Kind { Text, Part, Barcodes, PartBarcodes } kind;
    std::string file;
    int x = 0, y = 0, w = 0, h = 0;

    std::string run() const
    {
        switch (kind) {
        case Text:
            return take(OCR(file.c_str(), -1));
        case Part:
            return take(OCRpart(file.c_str(), -1, x, y, w, h));
        case Barcodes:
            return take(OCRBarCodes(file.c_str(), -1));
        case PartBarcodes:
            return take(OCRpartBarCodes(file.c_str(), -1, x, y, w, h));
        }
        return {};
    }
};

TEST(Host, EightThreadsGetTheTextsOfOneThread)
{
    if (!exists(OCR_PAGES + "phototest.pgm") || !exists(BARCODES + "code128-1_1.pgm"))
        GTEST_SKIP() << "the corpus is not there";
    ScratchDir bad;
    writeFile(bad.file("cut.pgm"), "P5\n40 30\n255\n" + std::string(100, '\x80'));
    writeFile(bad.file("noise.png"), std::string("\x89PNG\r\n\x1a\n", 8) + std::string(64, '\x07'));
    writeFile(bad.file("empty.tif"), "");
    ScratchDir tmp;
    ScopedTmpDir scoped(tmp.path);

    // Real pages (whole and in part, text and barcodes) and bad files.
    const std::vector<Call> calls = {
        {Call::Part, OCR_PAGES + "phototest.pgm", 0, 0, 640, 120},
        {Call::Part, OCR_PAGES + "eurotext.pgm", 90, 50, 500, 160},
        {Call::Barcodes, BARCODES + "code128-1_1.pgm"},
        {Call::Text, BARCODES + "code128-1_1.pgm"},
        {Call::PartBarcodes, BARCODES + "code128-1_1.pgm", 10, 10, 300, 200},
        {Call::Text, SAMPLE},
        {Call::Text, bad.file("cut.pgm")},
        {Call::Barcodes, bad.file("cut.pgm")},
        {Call::Text, bad.file("noise.png")},
        {Call::Text, bad.file("empty.tif")},
        {Call::Text, bad.file("missing.png")},
        {Call::Part, SAMPLE, 0, 0, 100000, 10},
    };
    std::vector<std::string> expected;
    for (const Call &c : calls)
        expected.push_back(c.run());
    for (size_t i = 6; i < calls.size(); ++i) {
        SCOPED_TRACE(calls[i].file);
        if (calls[i].kind == Call::Barcodes)
            EXPECT_EQ(expected[i], "");
        else
            EXPECT_EQ(expected[i].rfind("#ERROR: ", 0), 0u) << expected[i];
    }
    ASSERT_EQ(expected[0].rfind("#ERROR", 0), std::string::npos);

    constexpr int THREADS = 8;
    constexpr int CALLS_PER_THREAD = 200;
    std::vector<int> mismatches(THREADS, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < THREADS; ++t)
        threads.emplace_back([&, t] {
            for (int k = 0; k < CALLS_PER_THREAD; ++k) {
                // The slow real pages come round less often than the fast bad files.
                const size_t i = (static_cast<size_t>(t) * 7 + static_cast<size_t>(k) * 5) % calls.size();
                if (i < 6 && k % 4 != 0) continue;
                if (calls[i].run() != expected[i]) ++mismatches[t];
            }
        });
    for (std::thread &thread : threads)
        thread.join();
    for (int t = 0; t < THREADS; ++t)
        EXPECT_EQ(mismatches[t], 0) << "thread " << t;
    EXPECT_EQ(tmp.entryCount(), 0);
}

TEST(Host, TemporaryDirectoryThatCannotBeMadeGivesAnErrorText)
{
    ScratchDir dir;
    writeFile(dir.file("a-file"), "not a directory");
    // $TMPDIR naming a file, or a folder that is not there: no private directory can be made.
    for (const std::string &root : {dir.file("a-file"), dir.file("missing")}) {
        ScopedTmpDir scoped(root);
        EXPECT_EQ(take(OCR(SAMPLE.c_str(), -1)), "#ERROR: Cannot create a temporary directory") << root;
        EXPECT_EQ(take(OCRpart(SAMPLE.c_str(), -1, 0, 0, 50, 50)), "#ERROR: Cannot create a temporary directory");
    }
}

TEST(Host, FileThatChangesOrGoesBetweenCalls)
{
    ScratchDir dir;
    const std::string page = dir.file("page.png");
    const std::string good = readFile(SAMPLE);
    writeFile(page, good);
    const std::string first = take(OCR(page.c_str(), -1));
    ASSERT_EQ(first.rfind("#ERROR", 0), std::string::npos);

    writeFile(page, good.substr(0, good.size() / 3));
    EXPECT_EQ(take(OCR(page.c_str(), -1)).rfind("#ERROR: ", 0), 0u);
    std::remove(page.c_str());
    EXPECT_EQ(take(OCR(page.c_str(), -1)), "#ERROR: Failed to load image");
    EXPECT_EQ(take(OCRBarCodes(page.c_str(), -1)), "");
    writeFile(page, readFile(DATA + "text-line.png"));
    EXPECT_EQ(take(OCR(page.c_str(), -1)).rfind("#ERROR", 0), std::string::npos);
    writeFile(page, good);
    EXPECT_EQ(take(OCR(page.c_str(), -1)), first);
}

// A PBM page of 16000 x 16000 pixels: 32 MB on disk, 256 MB as grey bytes.
[[maybe_unused]] std::string writeHugePage(const ScratchDir &dir)
{
    const std::string path = dir.file("huge.pbm");
    std::ofstream out(path, std::ios::binary);
    out << "P4\n16000 16000\n";
    const std::string row(16000 / 8, '\0');
    for (int y = 0; y < 16000; ++y)
        out << row;
    return path;
}

TEST(Host, PageTooLargeForMemoryGivesOutOfMemory)
{
#ifdef NVOCR_TEST_UNDER_ASAN
    GTEST_SKIP() << "an address-space limit and the address sanitizer's shadow memory do not mix";
#else
    ScratchDir dir;
    const std::string huge = writeHugePage(dir);
    ScratchDir tmp;
    ScopedTmpDir scoped(tmp.path);
    // Limits under the page's size as grey bytes, and over it (the engine's own copies fail).
    for (const rlim_t limit : {rlim_t{200} << 20, rlim_t{420} << 20}) {
        SCOPED_TRACE(limit >> 20);
        const std::string text = inChild([&] {
            const rlimit r{limit, limit};
            setrlimit(RLIMIT_AS, &r);
            return take(OCR(huge.c_str(), -1)) + "|" + take(OCRBarCodes(huge.c_str(), -1));
        });
        EXPECT_EQ(text, "#ERROR: Out of memory|");
        const std::string cli = inChild([&] {
            const rlimit r{limit, limit};
            setrlimit(RLIMIT_AS, &r);
            const pid_t pid = fork();
            if (pid == 0) {
                freopen("/dev/null", "w", stderr);
                execl(CLI.c_str(), CLI.c_str(), huge.c_str(), static_cast<char *>(nullptr));
                _exit(127);
            }
            int status = 0;
            waitpid(pid, &status, 0);
            return std::string(WIFEXITED(status) ? "exit " + std::to_string(WEXITSTATUS(status)) : "killed");
        });
        EXPECT_EQ(cli, "exit 1");
    }
    EXPECT_EQ(tmp.entryCount(), 0);
#endif
}

TEST(Host, TemporaryFileThatCannotBeWrittenGivesAnErrorText)
{
    // A file-size limit makes every write past a few bytes fail, as on a full file system.
    ScratchDir tmp;
    ScopedTmpDir scoped(tmp.path);
    const std::string text = inChild([&] {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit r{64, 64};
        setrlimit(RLIMIT_FSIZE, &r);
        return take(OCR(SAMPLE.c_str(), -1)) + "|" + take(OCRpart(SAMPLE.c_str(), -1, 0, 0, 200, 100)) + "|"
               + take(OCRBarCodes(SAMPLE.c_str(), -1));
    });
    EXPECT_EQ(text.rfind("#ERROR: ", 0), 0u) << text;
    const size_t bar = text.find('|');
    ASSERT_NE(bar, std::string::npos) << text;
    EXPECT_EQ(text.compare(bar + 1, 8, "#ERROR: "), 0) << text;
    EXPECT_EQ(text.back(), '|') << text;
    EXPECT_EQ(tmp.entryCount(), 0);
}

} // namespace

// A private temporary directory for one recognition call: made with mkdtemp (mode 0700) in
// $TMPDIR (else /tmp), holding the one page file the engine reads; both are removed when the
// object goes, on every path.
#pragma once

#include <string>

class PrivateTempDir {
  public:
    PrivateTempDir(); // check created() afterwards
    ~PrivateTempDir();
    PrivateTempDir(const PrivateTempDir &) = delete;
    PrivateTempDir &operator=(const PrivateTempDir &) = delete;

    bool created() const { return !directory_.empty(); }

    // The page file inside the directory (ends in ".pnm"; the path never contains ".pcx").
    const std::string &pagePath() const { return pagePath_; }

  private:
    std::string directory_;
    std::string pagePath_;
};

// The directory under which private directories are made: $TMPDIR when it is an absolute path
// free of ".pcx" (a name containing it would send the page to the PCX reader), else /tmp.
std::string temporaryRoot();

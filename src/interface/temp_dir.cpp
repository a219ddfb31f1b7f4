// Private temporary directories. A fixed name in the shared temporary directory would let
// another local user redirect or swap the page and would make concurrent processes read each
// other's pages; a fresh 0700 directory per call avoids all of that.
#include "interface/temp_dir.h"

#include <cstdlib>
#include <cstring>
#include <unistd.h>
#include <vector>

std::string temporaryRoot()
{
    const char *root = std::getenv("TMPDIR");
    if (root && root[0] == '/' && !std::strstr(root, ".pcx")) return root;
    return "/tmp";
}

PrivateTempDir::PrivateTempDir()
{
    std::string pattern = temporaryRoot();
    while (pattern.size() > 1 && pattern.back() == '/')
        pattern.pop_back();
    pattern += "/NVR_OXXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!mkdtemp(buffer.data())) return;
    directory_ = buffer.data();
    pagePath_ = directory_ + "/page.pnm";
}

PrivateTempDir::~PrivateTempDir()
{
    if (directory_.empty()) return;
    unlink(pagePath_.c_str());
    rmdir(directory_.c_str());
}

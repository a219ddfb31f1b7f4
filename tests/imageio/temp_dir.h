// A temporary directory for fixture files, made with mkdtemp and removed with its contents
// when the test ends, and small helpers for the files' bytes and the pixels read from them.
#pragma once

#include "core/records.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

class TempDir {
  public:
    TempDir()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "nvocr-imageio-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed";
        path_ = pattern;
    }

    ~TempDir()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }

    TempDir(const TempDir &) = delete;
    TempDir &operator=(const TempDir &) = delete;

    std::string pathOf(const std::string &name) const { return (path_ / name).string(); }

    // Writes bytes to the file name inside the directory and returns its path.
    std::string write(const std::string &name, const std::string &bytes) const
    {
        const std::string path = pathOf(name);
        std::ofstream out(path, std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return path;
    }

  private:
    std::filesystem::path path_;
};

// Bytes given as numbers, for binary pixel data.
inline std::string bytesOf(std::initializer_list<int> values)
{
    std::string bytes;
    for (int v : values)
        bytes.push_back(static_cast<char>(v));
    return bytes;
}

inline std::string readFileBytes(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

using Pixels = std::vector<uint8_t>;

// The pixels of an image read by one of the readers, row after row.
inline Pixels pixelsOf(const OwnedImage &owned)
{
    const GrayImage &image = owned.image;
    return Pixels(image.data, image.data + static_cast<size_t>(image.width) * image.height);
}

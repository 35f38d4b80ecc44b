/*
 * Writes real files into a temporary folder and checks that FileReader returns their exact bytes,
 * or refuses with the system's reason. Read and Readable are asked about the same paths, so the
 * two must agree on what can be opened.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/data/FileReader.h"
#include "support/TempDataDir.h"

using engine::FileReader;

namespace {
// Binary mode keeps newlines from being translated on the way out. A failed ASSERT leaves this
// helper only, not the test that called it.
void Write(const std::string& path, const std::string& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr) << path;
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}
}  // namespace

TEST(FileReader, ReadsEveryByteOfAFile) {
    testing_support::TempDir dir;
    // Beyond one read's buffer, with a NUL and a lone carriage return that must come back as they are.
    std::string big(40000, 'x');
    // Code that treated the contents as a C string would stop here, after three bytes.
    big[3] = '\0';
    big[17000] = '\r';
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {{"empty.json", ""}, {"small.json", "{\"a\": 1}\n"}, {"big.bin", big}};
    for (const auto& c : cases) {
        Write(dir / c.name, c.bytes);
        // Filled beforehand so that the empty file proves Read replaces the old contents rather
        // than adding to them.
        std::string out = "left over", why;
        EXPECT_TRUE(FileReader::Read(dir / c.name, out, why)) << c.name << ": " << why;
        EXPECT_EQ(out, c.bytes) << c.name;
        EXPECT_TRUE(FileReader::Readable(dir / c.name)) << c.name;
    }
}

TEST(FileReader, AMissingFileOrAFolderIsRefusedWithTheReason) {
    testing_support::TempDir dir;
    std::filesystem::create_directories(dir.Path() / "folder.json");
    // The reasons are the POSIX system texts, compared whole. A missing parent folder gives the
    // same one as a missing file.
    const struct {
        std::string path;
        const char* why;
    } cases[] = {{dir / "none.json", "No such file or directory"},
                 {dir / "folder.json", "Is a directory"},
                 {dir / "none/inside.json", "No such file or directory"}};
    for (const auto& c : cases) {
        std::string out = "left over", why;
        EXPECT_FALSE(FileReader::Read(c.path, out, why)) << c.path;
        EXPECT_EQ(why, c.why) << c.path;
        EXPECT_FALSE(FileReader::Readable(c.path)) << c.path;
    }
}

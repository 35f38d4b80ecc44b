/*
 * Gives a test its own randomly named folder under the system's temporary directory and deletes it
 * when the object goes out of scope. The derived class copies the data folder into it, which works
 * because the base constructor has already made the directory.
 */
#pragma once
// A scratch copy of the shipped data folder that a test may edit, removed afterwards.
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <random>
#include <string>

namespace testing_support {

class TempDir {
public:
    TempDir() {
        std::random_device rd;
        _path = std::filesystem::temp_directory_path() / ("stackade-test-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(_path);
    }
    ~TempDir() {
        // The error_code form keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    const std::filesystem::path& Path() const { return _path; }
    std::string operator/(const std::string& name) const { return (_path / name).string(); }

private:
    std::filesystem::path _path;
};

class TempDataDir : public TempDir {
public:
    TempDataDir() {
        std::filesystem::copy(STACKADE_DATA_DIR, Path() / "data", std::filesystem::copy_options::recursive);
    }
    std::string Dir() const { return (Path() / "data").string(); }
    // Rewrites a JSON file of the copy through `edit`.
    void EditJson(const std::string& file, const std::function<void(nlohmann::json&)>& edit) const {
        auto path = Path() / "data" / file;
        nlohmann::json j;
        {
            std::ifstream in(path);
            in >> j;
        }
        edit(j);
        // The reader above is closed by its own scope before the same file is opened here, which
        // empties it for writing.
        std::ofstream(path) << j.dump(2);
    }
    void Write(const std::string& file, const std::string& text) const { std::ofstream(Path() / "data" / file) << text; }
};

}  // namespace testing_support

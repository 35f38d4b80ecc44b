/*
 * Builds a time-stamped name and numbers it until the caller's check reports it free.
 */
#include "engine/prefs/AsideName.h"

#include <ctime>

namespace engine {

std::string AsideName(const std::string& name, const std::function<bool(const std::string&)>& taken) {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
    const std::string first = name + ".bad-" + stamp;
    std::string aside = first;
    // Each try extends first, not aside, so suffixes never pile up as "-2-3".
    for (int i = 2; taken(aside); ++i) aside = first + "-" + std::to_string(i);
    return aside;
}

}  // namespace engine

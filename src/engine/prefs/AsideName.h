#pragma once
// The name under which an unreadable text is kept: "NAME.bad-<local time>", with "-2", "-3"
// added while that name is taken, so two set-asides in one second never overwrite each other.
#include <functional>
#include <string>

namespace engine {

std::string AsideName(const std::string& name, const std::function<bool(const std::string&)>& taken);

}  // namespace engine

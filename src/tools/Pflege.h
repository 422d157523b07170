#pragma once
// quellhort-pflege, the maintainers' command line: publishing an update folder, importing a
// submission, checking the library. Messages are German (UTF-8); the exit code is 0 on success,
// 1 on a finding or a failure and 2 on wrong use.

#include <ostream>
#include <string>
#include <vector>

namespace tools {

int RunPflege(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

}  // namespace tools

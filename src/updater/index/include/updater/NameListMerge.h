#pragma once
// Taking a name list of the library (the category index or a code index, ANSI text) over from an
// update while the user's own names stay in it. The server's lines keep their bytes and line
// ends; the user's names go in at their places in the library's sort order. Pure functions; any
// thread.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace updater {

// The server's list with ownNames inserted, each with CR LF, before the first server line that
// sorts after it (the order of SortNameList; equal names go after the server's). A name the
// server's list already holds, or one repeated, goes in once at most. When a name follows a last
// server line without a line end, that line gets CR LF.
std::string MergeNameList(std::string_view serverList, std::vector<std::string> ownNames);

// The list without the lines for which isOwn is true; every other line keeps its bytes and its
// line end, so that a merged list without the names put into it is the server's again.
std::string WithoutNames(std::string_view list,
                         const std::function<bool(std::string_view name)>& isOwn);

}  // namespace updater

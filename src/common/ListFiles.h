// List files: line rules, cleaning, pipe hashes.
#pragma once
#include <functional>
#include <string>
#include <unordered_map>

#include "common/StringList.h"

namespace vorn {

using TPipeHash = std::unordered_map<std::string, std::string>;

// Cleans a list in place by the line rules and sets its separator to '|'.
void clean_list(TStringList& list);
// Adds every line of a cleaned list. EDataErr "Error in data - duplicate: "
// + name on a repeated name; EDataErr naming the file and the line for a
// line without '|' or with a blank name.
void BuildPipeHash(TPipeHash& hash, const TStringList& list, bool clearFirst);
// One cleaned line, by the same rules (fileName, when known, names the file in errors).
void AddPipeLine(TPipeHash& hash, const std::string& line, const std::string& fileName);
void load_pipe_hash(const std::string& path, TPipeHash& hash);
// Lenient reader for the mapper's chord map: never raises for bad lines.
void load_pipe_file(const std::string& path, TPipeHash& hash, bool caseSensitive);
using TKeyComparer = std::function<bool(const std::string&, const std::string&)>;
// UTF-8 without BOM, header line first, CR LF, written atomically.
void save_pipe_hash(const TPipeHash& hash, const std::string& path, const TKeyComparer& comparer,
                    bool nameFirst, const std::string& header);
// Appends text and CR LF to an existing file (EFileError when missing).
void append_line(const std::string& path, const std::string& text);

}  // namespace vorn

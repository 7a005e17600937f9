// Key tables and typability tests, folders and paths.
#pragma once
#include <string>

namespace vorn {

// ---- chord keys ----------------------------------------------------------
bool is_chord_key(char c);          // ' , . / ; a..z
int key_finger(char c);             // column 0..9; chord keys and '\' only (EAssertion otherwise)
bool is_left_key(char c);           // key_finger < 5

// Canonical form of one key class; ok is false (and "" returned) for 5+ keys.
std::string sort_subchord(const std::string& keys, bool& ok);
// In-place ascending sort by character code; true when anything moved.
bool sort_chars(char& a, char& b);
bool sort_chars(char& a, char& b, char& c);
bool sort_chars(char& a, char& b, char& c, char& d);
bool sort_chars(char& a, char& b, char& c, char& d, char& e);

void split_syllable(const std::string& chord, std::string& first, std::string& rest);
std::string trim_char(const std::string& text, char c);

bool is_pair_typable(char k1, char k2);
bool is_triple_typable(char k1, char k2, char k3);
bool is_quad_typable(char k1, char k2, char k3, char k4);
bool is_quint_typable(char k1, char k2, char k3, char k4, char k5);
bool is_sext_typable(char k1, char k2, char k3, char k4, char k5, char k6);
bool is_subchord_typable(const std::string& keys);
bool is_chord_typable(const std::string& chord);

// ---- folders (every folder ends with '/') --------------------------------
extern std::string ProgramName;  // "Vorn", set at start-up

enum class TSpecialDir { ConfigBase, Documents };

std::string get_exe_path();  // the running program's file; empty when unknown
std::string get_exe_dir();  // program folder: beside the executable when data/ is there, else the share folder
std::string get_special_dir(TSpecialDir kind);
std::string get_config_dir();   // EAssertion when ProgramName is empty
std::string get_options_file();
std::string get_language_dir(const std::string& root, bool worldEnglish);
std::string get_lists_dir(const std::string& root, bool isSimple, bool worldEnglish);

// Creates the configuration folder and its initial user files when missing;
// never overwrites an existing file.
void ensure_config_dir();

// The 14 header lines of MyChords.lst, joined by CR LF (no final line end).
extern const char* const MyChordsHeader;
extern const char* const MySeqCompletionsHeader;  // "// custom sequence completions"

}  // namespace vorn

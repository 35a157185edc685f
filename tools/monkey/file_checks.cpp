/*
 * Judges what a run left in its folder by comparing run/ with the copy in start/ and by sending
 * the launcher's own files back through its readers and writers. CheckCaseFiles hands the folder
 * to a Checker, which picks out the configuration files and ROM database that the run changed,
 * checks their form and their round trip, and then compares the rest of the two trees. Files
 * written again go to a scratch folder, so run/ still holds the launcher's bytes to compare them
 * with. Findings gather in one shared list, and checking mostly goes on after a finding, so one
 * run can report several.
 */
#include "tools/monkey/file_checks.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string_view>

#include "model/configuration_reader.h"
#include "model/configuration_writer.h"
#include "model/file_choices.h"
#include "model/option_declarations.h"
#include "model/rom_database.h"
#include "model/settings.h"
#include "platform/host/file_replace.h"
#include "platform/text/dos_text.h"

namespace tolvex {

namespace {

namespace fs = std::filesystem;

// These names are also matched against relative paths in CheckOtherFiles, where upper and lower
// case count as different.
constexpr std::string_view kOptionFile = "FMSX.CFG";
constexpr std::string_view kDirectoryFile = "tolvex.cfg";
constexpr std::string_view kRomDatabase = "ROMS.CFG";

// Gives nothing for a missing path or a directory, and an empty string for an empty file, so
// callers can tell the two apart. Binary mode keeps CR LF as it stands in the file, which the byte
// comparisons need.
std::optional<std::string> ReadBytes(const fs::path& path) {
  std::error_code error;
  if (!fs::is_regular_file(path, error)) {
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Stands in a folder for the length of a scope, the way the launcher stands in its own.
class InFolder {
 public:
  // The old folder is stored before the body changes it. If the change throws, the destructor does
  // not run and the current directory is still the old one.
  explicit InFolder(const fs::path& folder) : before_(fs::current_path()) { fs::current_path(folder); }
  ~InFolder() {
    // The overload with an error code does not throw; an exception leaving a destructor would end
    // the program.
    std::error_code ignored;
    fs::current_path(before_, ignored);
  }
  // A copy would put the old folder back a second time, possibly in the middle of another scope.
  InFolder(const InFolder&) = delete;
  InFolder& operator=(const InFolder&) = delete;

 private:
  fs::path before_;
};

// Makes the folder drive C:, which is where the "C:\" directories of StartingSettings point.
DosView ViewOf(const fs::path& folder) {
  DriveTable drives;
  drives.Map('C', folder.string());
  return DosView(std::move(drives));
}

// What start-up puts in the settings before it reads the files: the program's own directory and no file
// chosen.
LauncherSettings StartingSettings() {
  // Both reads of the round trip start from these values, so a setting that the files leave out is
  // equal on both sides and does not count as a difference.
  LauncherSettings s;
  for (const DirectoryDeclaration& directory : ImageDirectories()) {
    s.*directory.field = "C:\\";
  }
  for (const FileChoiceDeclaration& choice : FileChoices()) {
    s.*choice.field = kNoFile;
  }
  return s;
}

// The declared settings that differ, by name: ": Volume, Verbose"; empty when only other fields do.
std::string DifferingSettings(const LauncherSettings& a, const LauncherSettings& b) {
  std::string names;
  for (const DeclaredSetting* setting : DeclaredSettingsInFileOrder()) {
    if (setting->field.Get(a) != setting->field.Get(b)) {
      names += (names.empty() ? ": " : ", ") + std::string(setting->name);
    }
  }
  return names;
}

// Makes file bytes fit for a one-line message: a carriage return becomes \x0D. The limit of 60
// counts bytes of the input, so the result can be longer.
std::string Printable(std::string_view text) {
  std::string out;
  for (const char c : text.substr(0, 60)) {
    // Where char is signed, bytes from 0x80 up would be negative and print as more than two hex
    // digits.
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 32 && byte < 127) {
      out.push_back(c);
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", byte);
      out += hex;
    }
  }
  return text.size() > 60 ? out + "..." : out;
}

// Serves one check of one folder. It keeps a reference to the CaseFolder, which must outlive it,
// and the root must be an absolute path, because paths built from it are used while the current
// directory is elsewhere.
class Checker {
 public:
  explicit Checker(const CaseFolder& folder) : folder_(folder), again_(folder.root / "again") {}

  std::vector<std::string> Run() {
    std::error_code ignored;
    // An exception in an earlier check can leave this folder behind, and its old files would then
    // mix with the ones written now.
    fs::remove_all(again_, ignored);
    fs::create_directories(again_);
    const std::optional<std::string> options = Changed(kOptionFile);
    const std::optional<std::string> directories = Changed(kDirectoryFile);
    // One changed file is enough to run the round trip. The unchanged one is passed as nothing,
    // which skips its own byte checks, but the reader still finds it in run/.
    if (options || directories) {
      CheckConfiguration(options, directories);
    }
    if (const std::optional<std::string> database = Changed(kRomDatabase)) {
      CheckRomDatabase(*database);
    }
    CheckOtherFiles();
    fs::remove_all(again_, ignored);
    return problems_;
  }

 private:
  void Problem(const std::string& text) { problems_.push_back(text); }

  // The file's bytes when the run changed it; a file that was there at the start and is gone is a loss.
  std::optional<std::string> Changed(std::string_view name) {
    const std::optional<std::string> before = ReadBytes(folder_.Start() / name);
    const std::optional<std::string> after = ReadBytes(folder_.Run() / name);
    if (before && !after) {
      Problem(std::string(name) + " was there at the start and is gone");
    }
    // A file that is new in run/ differs from the empty "before" and so counts as changed.
    if (!after || after == before) {
      return std::nullopt;
    }
    return after;
  }

  // Every line ends in CR LF and holds no control byte: a typed byte never breaks a line.
  std::vector<std::string> Lines(std::string_view name, std::string_view text) {
    // Returns the lines without their CR LF. Empty text gives no lines and no problem; "a\r\nb"
    // gives "a" and a problem for the rest.
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
      const std::size_t end = text.find("\r\n", start);
      if (end == std::string_view::npos) {
        Problem(std::string(name) + ": the last line has no CR LF: \"" + Printable(text.substr(start)) +
                "\"");
        return lines;
      }
      const std::string_view line = text.substr(start, end - start);
      // A lone CR or LF inside a line is also below 32, so it is found here.
      const auto bad =
          std::find_if(line.begin(), line.end(), [](char c) { return static_cast<unsigned char>(c) < 32; });
      if (bad != line.end()) {
        Problem(std::string(name) + " line " + std::to_string(lines.size() + 1) +
                " holds a control byte: \"" + Printable(line) + "\"");
      }
      if (line.size() > 255) {
        Problem(std::string(name) + " line " + std::to_string(lines.size() + 1) +
                " is longer than 255 bytes");
      }
      // A faulty line is kept too, so that the positions of the lines behind it still hold.
      lines.emplace_back(line);
      start = end + 2;
    }
    return lines;
  }

  // The lines of the files chosen (disks, tape, printer, sound log): each at most once, in the writer's
  // order, with a name after the blank. The reader skips them, so they are the only lines a round trip drops.
  static int FileLineRank(std::string_view line) {
    // Built once, on the first call. A line's rank is its key's place among the choices that have
    // a line key, compared by the first six bytes in upper case; -1 means an ordinary setting
    // line.
    static const std::vector<std::string> kPrefixes = [] {
      std::vector<std::string> prefixes;
      for (const FileChoiceDeclaration& choice : FileChoices()) {
        if (!choice.line_key.empty()) {
          prefixes.push_back(UpperCase(choice.line_key.substr(0, 6)));
        }
      }
      return prefixes;
    }();
    const std::string head = UpperCase(line.substr(0, 6));
    for (std::size_t i = 0; i < kPrefixes.size(); ++i) {
      if (head == kPrefixes[i]) {
        return static_cast<int>(i);
      }
    }
    return -1;
  }

  void CheckConfiguration(const std::optional<std::string>& options,
                          const std::optional<std::string>& directories) {
    // Collects what the writer should produce from the settings read back: the option file without
    // its file lines, since those are not read.
    std::string expected_options;
    if (options) {
      int last_rank = -1;
      for (const std::string& line : Lines(kOptionFile, *options)) {
        const int rank = FileLineRank(line);
        if (rank < 0) {
          expected_options += line + "\r\n";
          continue;
        }
        // Ranks must strictly rise: 0, 2, 3 passes, while 2, 2 is a line twice and 2, 1 is out of
        // order.
        if (rank <= last_rank) {
          Problem("FMSX.CFG: the file line \"" + Printable(line) + "\" is out of order or twice");
        }
        if (line.find(' ') == std::string::npos || line.find(' ') + 1 == line.size()) {
          Problem("FMSX.CFG: the file line \"" + Printable(line) + "\" names no file");
        }
        // Set after a problem too, so ranks 0, 3, 1, 2 give one report, for the 1, and not another
        // for the 2.
        last_rank = rank;
      }
    }
    if (directories) {
      const std::vector<std::string> lines = Lines(kDirectoryFile, *directories);
      std::vector<std::string_view> keys;
      for (const DirectoryDeclaration& directory : ImageDirectories()) {
        keys.push_back(directory.key);
      }
      // The counts are compared first, so that the loop can index both lists with the same i.
      bool shaped = lines.size() == keys.size();
      for (std::size_t i = 0; shaped && i < keys.size(); ++i) {
        shaped = lines[i].starts_with(keys[i]);
      }
      if (!shaped) {
        Problem("tolvex.cfg is not the rpath, dpath and tpath lines: \"" + Printable(*directories) + "\"");
      }
    }

    LauncherSettings read = StartingSettings();
    {
      // The scope ends before the next one begins, so each read or write happens in the folder
      // that its DosView shows as C:.
      InFolder here(folder_.Run());
      DosView dos = ViewOf(folder_.Run());
      ReadConfiguration(read, dos);
    }
    LauncherSettings read_again = StartingSettings();
    {
      InFolder here(again_);
      DosView dos = ViewOf(again_);
      WriteConfiguration(read, dos);
      ReadConfiguration(read_again, dos);
    }
    // Compares values, while the checks below compare bytes: a setting can survive the trip
    // although its line is spelled differently.
    if (!(read == read_again)) {
      Problem("the settings read from the written files differ once written and read again" +
              DifferingSettings(read, read_again));
    }
    // A file that was not written again reads as nothing, which differs from any text, even an
    // empty one.
    if (options && ReadBytes(again_ / kOptionFile) != expected_options) {
      Problem("FMSX.CFG, read and written again, is not the same file: \"" +
              Printable(ReadBytes(again_ / kOptionFile).value_or("")) + "\"");
    }
    if (directories && ReadBytes(again_ / kDirectoryFile) != directories) {
      Problem("tolvex.cfg, read and written again, is not the same file: \"" +
              Printable(ReadBytes(again_ / kDirectoryFile).value_or("")) + "\"");
    }
  }

  // Accepts the one decimal spelling of 0 to 255: "0", "7" and "255" pass; "", "007", "-1" and
  // "256" do not. Length and digits are tested before std::stoi, which therefore can neither throw
  // nor overflow, and the value fits the uint8_t fields.
  static bool PlainNumber(std::string_view line) {
    if (line.empty() || line.size() > 3 || (line.size() > 1 && line[0] == '0')) {
      return false;
    }
    return std::all_of(line.begin(), line.end(), [](char c) { return c >= '0' && c <= '9'; }) &&
           std::stoi(std::string(line)) <= 255;
  }

  void CheckRomDatabase(const std::string& database) {
    const std::vector<std::string> lines = Lines(kRomDatabase, database);
    if (lines.size() % 6 != 0) {
      Problem("ROMS.CFG holds " + std::to_string(lines.size()) + " lines, not whole six-line records");
    }
    std::vector<RomInfo> records;
    for (std::size_t i = 0; i + 6 <= lines.size(); i += 6) {
      const std::string where = "ROMS.CFG record " + std::to_string(i / 6 + 1);
      RomInfo record;
      record.FileName = lines[i];
      record.FullName = lines[i + 3];
      record.Publisher = lines[i + 4];
      record.Info = lines[i + 5];
      if (lines[i].empty() || lines[i].size() > 12 || lines[i + 3].size() > 30 || lines[i + 4].size() > 15 ||
          lines[i + 5].size() > 26) {
        Problem(where + " has a text longer than its field, or no file name: \"" + Printable(lines[i]) +
                "\"");
      }
      // Must stand before the conversions below, since std::stoi throws on text without a number.
      if (!PlainNumber(lines[i + 1]) || !PlainNumber(lines[i + 2])) {
        Problem(where + " has a type that is not a plain number: \"" + Printable(lines[i + 1]) + "\", \"" +
                Printable(lines[i + 2]) + "\"");
        continue;
      }
      record.MegaromType = static_cast<uint8_t>(std::stoi(lines[i + 1]));
      record.EmulatorType = static_cast<uint8_t>(std::stoi(lines[i + 2]));
      records.push_back(record);
    }

    CheckNoRecordLost(records);

    InFolder here(folder_.Run());
    DosView dos = ViewOf(folder_.Run());
    std::set<std::string> seen;
    for (const RomInfo& record : records) {
      if (!seen.insert(UpperCase(record.FileName)).second) {
        continue;  // a later record of the same key is never found, only copied
      }
      RomInfo found;
      LookUpRomInfo(dos, record.FileName, found);
      if (!(found == record)) {
        Problem("ROMS.CFG: the record of " + Printable(record.FileName) + " does not read back as written");
      }
    }
    // The save works on a copy, so that the database in run/ stays as the launcher left it.
    fs::copy_file(folder_.Run() / kRomDatabase, again_ / kRomDatabase, fs::copy_options::overwrite_existing);
    // Nested in the scope above: on return this one goes back to run/ first, then the outer one to
    // the folder the caller stood in.
    InFolder there(again_);
    DosView again = ViewOf(again_);
    RomInfo none;
    // The check relies on a save under kNoFile adding no record, so that the file should come out
    // with the same bytes.
    none.FileName = kNoFile;
    SaveRomInfo(again, none);
    if (ReadBytes(again_ / kRomDatabase) != database) {
      Problem("ROMS.CFG, read and written again, is not the same file");
    }
  }

  // The starting records' keys come first, in their order; records are changed in place or added behind.
  void CheckNoRecordLost(const std::vector<RomInfo>& records) {
    // Without a database at the start there is no record to lose.
    const std::optional<std::string> start = ReadBytes(folder_.Start() / kRomDatabase);
    if (!start) {
      return;
    }
    std::vector<std::string> start_keys;
    std::size_t line = 0;
    for (std::size_t begin = 0; begin < start->size(); ++line) {
      const std::size_t end = start->find("\r\n", begin);
      if (line % 6 == 0) {
        start_keys.push_back(UpperCase(start->substr(begin, end - begin)));
      }
      begin = end == std::string::npos ? start->size() : end + 2;
    }
    for (std::size_t i = 0; i < start_keys.size(); ++i) {
      if (i >= records.size() || UpperCase(records[i].FileName) != start_keys[i]) {
        Problem("ROMS.CFG lost or moved the starting record " + std::to_string(i + 1) + " (" +
                Printable(start_keys[i]) + ")");
        // Stops at the first mismatch, because one lost record shifts those behind it and each
        // would be reported again.
        return;
      }
    }
  }

  // The launcher writes its three files and the lock file of ROMS.CFG's saves, and the emulator its note
  // of the launches; everything else stays.
  void CheckOtherFiles() {
    const std::set<std::string> written = {std::string(kOptionFile), std::string(kDirectoryFile),
                                           std::string(kRomDatabase), std::string(kLockFileName),
                                           kLaunchRecordName};
    std::map<std::string, fs::path> start_files;
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(folder_.Start(), error);
         it != fs::recursive_directory_iterator(); it.increment(error)) {
      // Keyed by the path relative to its tree, so that the same entry can be found from run/.
      // Directories are listed as well as files.
      start_files[fs::relative(it->path(), folder_.Start()).string()] = it->path();
    }
    for (auto it = fs::recursive_directory_iterator(folder_.Run(), error);
         it != fs::recursive_directory_iterator(); it.increment(error)) {
      const std::string name = fs::relative(it->path(), folder_.Run()).string();
      const auto before = start_files.find(name);
      if (before == start_files.end()) {
        if (!written.contains(name)) {
          Problem("the run left a file it has no business with: " + Printable(name));
        }
        continue;
      }
      // Two directories both read as nothing and so are equal; a file that became a directory, or
      // the reverse, is reported.
      if (!written.contains(name) && ReadBytes(it->path()) != ReadBytes(before->second)) {
        Problem("the run changed " + Printable(name));
      }
      // What is left in the map after the walk was not met in run/, so the run removed it.
      start_files.erase(before);
    }
    for (const auto& [name, path] : start_files) {
      // The loss of a configuration file or the database has already been reported by Changed.
      if (!written.contains(name)) {
        Problem("the run removed " + Printable(name));
      }
    }
    // The record is missing when nothing was launched, and that is no problem. Otherwise each of
    // its lines is one command line of the emulator.
    if (const std::optional<std::string> launches = ReadBytes(folder_.Run() / kLaunchRecordName)) {
      std::size_t begin = 0;
      while (begin < launches->size()) {
        const std::size_t end = launches->find('\n', begin);
        // Without a final line feed, end is npos and the count becomes huge; substr then stops at
        // the end of the text.
        const std::string line = launches->substr(begin, end - begin);
        if (!line.starts_with("@FMSX.CFG")) {
          Problem("the emulator was started with \"" + Printable(line) + "\"");
        }
        begin = end == std::string::npos ? launches->size() : end + 1;
      }
    }
  }

  const CaseFolder& folder_;
  // Lies beside run/ and start/, not inside them, so the walks in CheckOtherFiles do not meet it.
  fs::path again_;
  std::vector<std::string> problems_;
};

}  // namespace

std::vector<std::string> CheckCaseFiles(const CaseFolder& folder) {
  return Checker(folder).Run();
}

}  // namespace tolvex

/*
 * Finds the openMSX machines that can start on this host because the ROMs their XML files name are
 * present, and notes each one's generation, disk drive and FM sound. FindStartable reduces the
 * share folders to a key; if the cache file carries the same key, its answer is used. Otherwise
 * Look hashes the system ROMs, passes each machine file through RomCheck, and WriteCache stores
 * the result. DiskMachineFor and HasFmSound only search the finished set. OpenMsxPlacesOf supplies
 * the folders and the cache path that the rest works from.
 */
#include "tools/openmsx_bridge/openmsx_machines.h"

#include <nettle/sha1.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "tools/openmsx_bridge/regular_file.h"

namespace tolvex {

namespace fs = std::filesystem;

namespace {

// ReadCache refuses a file whose first line differs. The key covers folders only, so a change to
// the cache's layout or to the device lists below needs a new text here, or old answers would
// still be used.
constexpr const char* kCacheHeader = "tolvex-openmsx startable machines 1";

// openMSX's floppy disk controllers, as the device names of its machine files.
constexpr const char* kDiskControllers[] = {"WD2793", "WD1770", "MB8877A", "TC8566AF", "TDC600"};
constexpr const char* kFmChips[] = {"MSX-MUSIC", "FMPAC"};

// How deep each folder is walked: machines are files or folders with a ROM folder inside; system ROMs
// may be sorted into folders of the user's own.
struct Tree {
  std::string folder;
  // 1 lists the folder's own entries and enters none of them.
  int depth;
};

// One number for the names, times and sizes of everything under the trees: any ROM or machine added,
// removed or replaced changes it.
class FolderKey {
 public:
  void Walk(const std::string& folder, int depth) {
    std::error_code error;
    std::vector<fs::path> entries;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
      entries.push_back(it->path());
    }
    // A folder that cannot be listed is mixed in with -1 instead of 0, so a missing folder and an
    // empty one give different keys.
    Add(folder, error ? -1 : 0, 0);
    // The directory iterator gives no fixed order and the hash depends on order; unsorted, an
    // unchanged folder could get a new key.
    std::sort(entries.begin(), entries.end());
    for (const fs::path& entry : entries) {
      struct stat status {};
      // stat follows symbolic links, so a link counts with its target's time and size; one that
      // leads nowhere is passed over.
      if (::stat(entry.c_str(), &status) != 0) {
        continue;
      }
      // The time is put in nanoseconds: 2 s and 5 ns become 2000000005. Two changes within the
      // same second can thus still be told apart.
      Add(entry.string(), static_cast<int64_t>(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec,
          static_cast<int64_t>(status.st_size));
      if (S_ISDIR(status.st_mode) && depth > 1) {
        Walk(entry.string(), depth - 1);
      }
    }
  }

  std::string Hex() const {
    std::ostringstream text;
    text << std::hex << hash_;
    return text.str();
  }

 private:
  void Add(const std::string& text, int64_t time, int64_t size) {
    Mix(text.data(), text.size());
    Mix(&time, sizeof time);
    Mix(&size, sizeof size);
  }
  void Mix(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t k = 0; k < size; ++k) {
      // Each byte is mixed into the result of all bytes before it, so the same entries in another
      // order give another number.
      hash_ = (hash_ ^ bytes[k]) * 0x100000001b3ULL;
    }
  }
  uint64_t hash_ = 0xcbf29ce484222325ULL;
};

std::string Sha1Hex(const std::string& bytes) {
  sha1_ctx context;
  sha1_init(&context);
  sha1_update(&context, bytes.size(), reinterpret_cast<const uint8_t*>(bytes.data()));
  uint8_t digest[SHA1_DIGEST_SIZE];
  sha1_digest(&context, sizeof digest, digest);
  static const char kHex[] = "0123456789abcdef";
  std::string hex;
  for (uint8_t byte : digest) {
    // High half first, in lower case: byte 0x3F becomes "3f". AllPresent lowers the XML's sums to
    // match this.
    hex += kHex[byte >> 4];
    hex += kHex[byte & 15];
  }
  return hex;
}

// openMSX finds a ROM named by SHA-1 anywhere under the system ROM folders.
std::set<std::string> SystemRomHashes(const std::vector<std::string>& folders) {
  std::set<std::string> hashes;
  for (const std::string& folder : folders) {
    std::error_code error;
    for (fs::recursive_directory_iterator it(folder, fs::directory_options::follow_directory_symlink, error),
         end;
         !error && it != end; it.increment(error)) {
      if (it.depth() > 5) {
        it.disable_recursion_pending();
      }
      std::error_code ignored;
      if (!fs::is_regular_file(it->path(), ignored)) {
        continue;
      }
      // Files that cannot be read are left out, so a ROM named only by its sum then counts as
      // missing.
      const RegularFileText file = ReadRegularFile(it->path().string());
      if (file.fault == FileReadFault::kNone) {
        hashes.insert(Sha1Hex(file.text));
      }
    }
  }
  return hashes;
}

std::string Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) {
    return {};
  }
  // The length runs from the first to the last character that is no white space: for "  ab " that
  // is 3 - 2 + 1 = 2.
  return std::string(text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1));
}

std::string WithoutComments(std::string text) {
  for (std::size_t at = text.find("<!--"); at != std::string::npos; at = text.find("<!--", at)) {
    // The search starts behind the four characters of "<!--", so that the dashes of "<!-->" do not
    // also count as the end. A comment that is never closed takes the rest of the text with it.
    const std::size_t end = text.find("-->", at + 4);
    text.erase(at, end == std::string::npos ? std::string::npos : end + 3 - at);
  }
  return text;
}

std::string XmlText(std::string text) {
  // "&amp;" has to come last: "&amp;lt;" stands for the text "&lt;", and decoding the ampersand
  // first would turn it into "<".
  const std::pair<const char*, const char*> entities[] = {
      {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
  for (const auto& [entity, plain] : entities) {
    for (std::size_t at = text.find(entity); at != std::string::npos; at = text.find(entity, at + 1)) {
      text.replace(at, std::string_view(entity).size(), plain);
    }
  }
  return text;
}

// The texts of every <tag>...</tag> in `xml`.
std::vector<std::string> ElementTexts(std::string_view xml, std::string_view tag) {
  std::vector<std::string> texts;
  // The opening tag is matched letter for letter and without attributes, so a <ROM id="...">
  // device is not taken for a <rom> description.
  const std::string open = "<" + std::string(tag) + ">", close = "</" + std::string(tag) + ">";
  for (std::size_t at = xml.find(open); at != std::string_view::npos; at = xml.find(open, at + 1)) {
    const std::size_t end = xml.find(close, at);
    // With no closing tag after this point, no later element can be complete either.
    if (end == std::string_view::npos) {
      break;
    }
    texts.emplace_back(xml.substr(at + open.size(), end - at - open.size()));
  }
  return texts;
}

bool HasDevice(std::string_view xml, std::string_view device) {
  const std::string open = "<" + std::string(device);
  for (std::size_t at = xml.find(open); at != std::string_view::npos; at = xml.find(open, at + 1)) {
    const std::size_t after = at + open.size();
    // The character after the name must end it, so that a longer element name that merely begins
    // with the device's is not counted. "<WD2793 id=" matches, "<WD2793X" does not.
    if (after < xml.size() && (xml[after] == ' ' || xml[after] == '>' || xml[after] == '\t' ||
                               xml[after] == '\n' || xml[after] == '\r' || xml[after] == '/')) {
      return true;
    }
  }
  return false;
}

int GenerationOf(std::string_view xml) {
  const auto infos = ElementTexts(xml, "info");
  if (infos.empty()) {
    return -1;
  }
  // Only the first info element is searched, so a type element elsewhere in the machine's
  // description is not mistaken for the generation.
  const auto types = ElementTexts(infos.front(), "type");
  const std::string type = types.empty() ? "" : Trimmed(types.front());
  // The numbers follow EmulatorRequest's emulator_type for 0 to 2, which lets DiskMachineFor
  // compare them; 3 has no counterpart there. An unknown or missing type gives -1.
  const std::map<std::string, int> generations = {{"MSX", 0}, {"MSX2", 1}, {"MSX2+", 2}, {"MSXturboR", 3}};
  const auto found = generations.find(type);
  return found == generations.end() ? -1 : found->second;
}

struct ConfigFile {
  std::string name;
  std::string xml_path;
  std::string relative_folder;  // the XML's folder below the share, where its ROM file names start
};

// Keeps references only: the places and the hash set must outlive it, as they do in Look.
class RomCheck {
 public:
  RomCheck(const OpenMsxPlaces& places, const std::set<std::string>& hashes)
      : places_(places), hashes_(hashes) {}

  // Every <rom> the file describes is found by one of its SHA-1 sums or file names.
  bool AllPresent(std::string_view xml, const std::string& relative_folder) const {
    for (const std::string& rom : ElementTexts(xml, "rom")) {
      const auto sums = ElementTexts(rom, "sha1");
      const auto names = ElementTexts(rom, "filename");
      if (sums.empty() && names.empty()) {
        continue;  // an empty ROM, as the SCC cartridge's
      }
      bool found = false;
      // One match is enough, since the sums and names listed for a ROM are alternatives.
      for (const std::string& sum : sums) {
        std::string lower = Trimmed(sum);
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
        found = found || hashes_.count(lower) != 0;
      }
      for (const std::string& name : names) {
        found = found || FileExists(XmlText(Trimmed(name)), relative_folder);
      }
      if (!found) {
        return false;
      }
    }
    return true;
  }

 private:
  bool FileExists(const std::string& name, const std::string& relative_folder) const {
    std::error_code ignored;
    if (name.empty()) {
      return false;
    }
    if (name.front() == '/') {
      return fs::is_regular_file(name, ignored);
    }
    // Both shares are tried whichever one the XML came from, so an installed machine can use a ROM
    // in the user's share. "roms/a.rom" of machine X is looked for as machines/X/roms/a.rom below
    // each.
    for (const std::string& share : {places_.user_share, places_.system_share}) {
      if (!share.empty() && fs::is_regular_file(fs::path(share) / relative_folder / name, ignored)) {
        return true;
      }
    }
    return false;
  }

  const OpenMsxPlaces& places_;
  const std::set<std::string>& hashes_;
};

// The machines in openMSX's order: the user's own first, so that one of theirs hides an installed one of
// the same name.
std::vector<ConfigFile> MachineFiles(const OpenMsxPlaces& places) {
  std::vector<ConfigFile> files;
  std::set<std::string> names;
  for (const std::string& share : {places.user_share, places.system_share}) {
    if (share.empty()) {
      continue;
    }
    std::error_code error;
    std::vector<fs::path> entries;
    for (fs::directory_iterator it(fs::path(share) / "machines", error), end; !error && it != end;
         it.increment(error)) {
      entries.push_back(it->path());
    }
    // Sorting also settles a clash within one share: the folder "X" comes before "X.xml" and so
    // wins the name.
    std::sort(entries.begin(), entries.end());
    for (const fs::path& entry : entries) {
      std::error_code ignored;
      ConfigFile file;
      if (fs::is_directory(entry, ignored) && fs::is_regular_file(entry / "hardwareconfig.xml", ignored)) {
        file = {entry.filename().string(), (entry / "hardwareconfig.xml").string(),
                "machines/" + entry.filename().string()};
      } else if (entry.extension() == ".xml" && fs::is_regular_file(entry, ignored)) {
        file = {entry.stem().string(), entry.string(), "machines"};
      } else {
        continue;
      }
      // The name is claimed before any ROM is checked, so a user's machine that lacks ROMs still
      // hides the installed one.
      if (names.insert(file.name).second) {
        files.push_back(std::move(file));
      }
    }
  }
  return files;
}

StartableSet Look(const OpenMsxPlaces& places) {
  std::vector<std::string> rom_folders;
  for (const std::string& share : {places.user_share, places.system_share}) {
    if (!share.empty()) {
      rom_folders.push_back(share + "/systemroms");
    }
  }
  const std::set<std::string> hashes = SystemRomHashes(rom_folders);
  const RomCheck roms(places, hashes);
  StartableSet set;
  for (const ConfigFile& file : MachineFiles(places)) {
    const RegularFileText text = ReadRegularFile(file.xml_path);
    if (text.fault != FileReadFault::kNone) {
      continue;
    }
    // Comments go first, or a ROM or device that is commented out would count as part of the
    // machine.
    const std::string xml = WithoutComments(text.text);
    if (!roms.AllPresent(xml, file.relative_folder)) {
      continue;
    }
    StartableMachine machine{file.name, GenerationOf(xml), false, false};
    for (const char* controller : kDiskControllers) {
      machine.disk_drive = machine.disk_drive || HasDevice(xml, controller);
    }
    for (const char* chip : kFmChips) {
      machine.fm_sound = machine.fm_sound || HasDevice(xml, chip);
    }
    set.machines.push_back(std::move(machine));
  }
  for (const std::string& share : {places.user_share, places.system_share}) {
    if (share.empty()) {
      continue;
    }
    const RegularFileText text = ReadRegularFile(share + "/extensions/fmpac.xml");
    if (text.fault == FileReadFault::kNone) {
      set.fmpac_extension = roms.AllPresent(WithoutComments(text.text), "extensions");
      // The first fmpac.xml that can be read decides, even when its ROM is missing; the installed
      // one is not tried after the user's.
      break;
    }
  }
  return set;
}

std::string KeyOf(const OpenMsxPlaces& places) {
  FolderKey key;
  for (const std::string& share : {places.user_share, places.system_share}) {
    if (share.empty()) {
      continue;
    }
    for (const Tree& tree :
         {Tree{share + "/machines", 3}, Tree{share + "/extensions", 1}, Tree{share + "/systemroms", 6}}) {
      key.Walk(tree.folder, tree.depth);
    }
  }
  return key.Hex();
}

std::optional<StartableSet> ReadCache(const std::string& path, const std::string& key) {
  const RegularFileText file = ReadRegularFile(path);
  if (file.fault != FileReadFault::kNone) {
    return std::nullopt;
  }
  std::istringstream lines(file.text);
  std::string header, key_line;
  // A different key means the folders have changed since the cache was written, so the machines
  // must be looked up again.
  if (!std::getline(lines, header) || header != kCacheHeader || !std::getline(lines, key_line) ||
      key_line != "key " + key) {
    return std::nullopt;
  }
  StartableSet set;
  std::string word;
  while (lines >> word) {
    if (word == "fmpac") {
      lines >> set.fmpac_extension;
    } else if (word == "machine") {
      StartableMachine machine;
      // The order is the one WriteCache writes. The name comes last and takes the rest of the
      // line, because it may contain spaces: "machine 1 1 0 My MSX" is an MSX2 with a drive,
      // without FM sound, named "My MSX".
      lines >> machine.generation >> machine.disk_drive >> machine.fm_sound;
      std::getline(lines >> std::ws, machine.name);
      set.machines.push_back(std::move(machine));
    } else {
      // A word or value that does not fit rejects the whole cache rather than returning part of a
      // set.
      return std::nullopt;
    }
    if (!lines) {
      return std::nullopt;
    }
  }
  return set;
}

// Written to a file of its own and renamed into place, so that a bridge started meanwhile reads the old
// cache or the new one, never half of one.
void WriteCache(const std::string& path, const std::string& key, const StartableSet& set) {
  std::error_code error;
  fs::create_directories(fs::path(path).parent_path(), error);
  // The process number keeps two bridges that write at once out of each other's file. Being in the
  // same folder as the cache, the file can be renamed over it in one step.
  const std::string temporary = path + ".new." + std::to_string(::getpid());
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << kCacheHeader << "\nkey " << key << "\nfmpac " << set.fmpac_extension << "\n";
    for (const StartableMachine& machine : set.machines) {
      out << "machine " << machine.generation << ' ' << machine.disk_drive << ' ' << machine.fm_sound << ' '
          << machine.name << "\n";
    }
    // A failed open or write shows here too, as the stream keeps its error. The old cache then
    // stays in place, and the next start merely looks again.
    if (!out.flush()) {
      out.close();
      fs::remove(temporary, error);
      return;
    }
  }
  fs::rename(temporary, path, error);
  if (error) {
    fs::remove(temporary, error);
  }
}

}  // namespace

OpenMsxPlaces OpenMsxPlacesOf(
    const std::function<std::optional<std::string>(const std::string&)>& environment) {
  const auto variable = [&environment](const char* name) -> std::string {
    // An empty function and an unset variable both give an empty text, so the code below treats
    // unset and empty alike.
    const auto value = environment ? environment(name) : std::nullopt;
    return value.value_or("");
  };
  OpenMsxPlaces places;
  const std::string home = variable("HOME");
  const std::string openmsx_home = variable("OPENMSX_HOME");
  if (!openmsx_home.empty()) {
    places.user_share = openmsx_home + "/share";
  } else if (!home.empty()) {
    places.user_share = home + "/.openMSX/share";
  }
  const std::string system_data = variable("OPENMSX_SYSTEM_DATA");
  places.system_share = system_data.empty() ? "/usr/share/openmsx" : system_data;
  const std::string cache_home = variable("XDG_CACHE_HOME");
  // A relative cache folder is passed over in favour of the one under HOME. With neither,
  // cache_file stays empty and FindStartable works without a cache.
  if (!cache_home.empty() && cache_home.front() == '/') {
    places.cache_file = cache_home + "/tolvex/openmsx-machines";
  } else if (!home.empty()) {
    places.cache_file = home + "/.cache/tolvex/openmsx-machines";
  }
  return places;
}

StartableSet FindStartable(const OpenMsxPlaces& places) {
  // The key is taken before the look. If a ROM is added in between, the result is stored under the
  // old key, and the next start finds a mismatch and looks again.
  const std::string key = KeyOf(places);
  if (!places.cache_file.empty()) {
    if (auto cached = ReadCache(places.cache_file, key)) {
      return std::move(*cached);
    }
  }
  StartableSet set = Look(places);
  if (!places.cache_file.empty()) {
    WriteCache(places.cache_file, key, set);
  }
  return set;
}

std::optional<std::string> DiskMachineFor(const StartableSet& set, int generation) {
  const StartableMachine* best = nullptr;
  const auto rank = [generation](const StartableMachine& machine) {
    // The lowest rank wins: the same generation, then newer ones by distance, then older ones. For
    // generation 1, MSX2 ranks 0, MSX2+ 1, turboR 2 and MSX 11; the 10 keeps older machines behind
    // all newer ones.
    return machine.generation >= generation ? machine.generation - generation
                                            : 10 + generation - machine.generation;
  };
  for (const StartableMachine& machine : set.machines) {
    // An unknown generation, -1, cannot be ranked, so such a machine is never chosen even if it
    // has a drive.
    if (!machine.disk_drive || machine.generation < 0) {
      continue;
    }
    if (best == nullptr || rank(machine) < rank(*best) ||
        (rank(machine) == rank(*best) && machine.name < best->name)) {
      best = &machine;
    }
  }
  return best ? std::optional<std::string>(best->name) : std::nullopt;
}

bool HasFmSound(const StartableSet& set, const std::string& machine) {
  // A machine that is not in the set, for instance because its ROMs are missing, counts as having
  // no FM sound.
  return std::any_of(set.machines.begin(), set.machines.end(),
                     [&machine](const StartableMachine& m) { return m.name == machine && m.fm_sound; });
}

}  // namespace tolvex

/*
 * Gives each host file name a short DOS name and finds the entry again from a DOS name. Names go
 * in one at a time: each is upper-cased and stripped of spaces, checked against the names already
 * placed, and numbered after a tilde if it doesn't fit or is taken. The outcome therefore depends
 * on the order of reading. One vector owns the entries, while two others point to the same
 * entries, sorted by DOS name, and serve the searches.
 */
#pragma once
// DOSBox's naming of a folder written out the plain way it does it, one sorted vector per list, every
// insertion a walk from the front and every search its own halving: slow on a big folder, but plain enough
// to read against DOSBox itself. The tests hold FolderNames, which must answer alike in far less time, to it.
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolvex::tests {

class DosboxNamingReference {
 public:
  struct Info {
    std::string host;
    std::string dos;
    // Stays 0 for a name that needed no alias; otherwise it is the number written after the tilde.
    unsigned number = 0;
  };

  // The names in the order the host reads them, "." and ".." first as they are listed.
  explicit DosboxNamingReference(const std::vector<std::string>& host_names) {
    for (const char* dots : {".", ".."}) {
      Add(dots);
    }
    for (const std::string& name : host_names) {
      Add(name);
    }
  }

  // In the order read, "." and ".." first.
  const std::vector<std::unique_ptr<Info>>& Read() const { return read_; }

  // The entry a DOS name (upper case) leads to, or null.
  const Info* Find(std::string name) const {
    const auto found = LongName(name);
    return found ? file_list_[*found] : nullptr;
  }

  // Five characters of stem and tildes, three hash characters, then up to three of extension:
  // "ab.txt" starts "AB~~~" and ends ".TXT". In "a.tar.gz" the stem part is "A_TA~", since a dot
  // inside the stem is shown as an underscore.
  static std::string WineName(std::string_view name) {
    static constexpr std::string_view kHash = "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345";
    static constexpr std::string_view kInvalid = "*?<>|\"+=,;[] ~.";
    const auto lower = [](char c) { return static_cast<unsigned>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); };
    const auto shown = [&](char c) {
      return static_cast<unsigned char>(c) >= 0x80 || kInvalid.find(c) != std::string_view::npos
                 ? '_'
                 : (c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c);
    };
    unsigned hash = 0xbeef;
    std::size_t p = 0;
    // Takes overlapping pairs of characters, leaving the last one to be mixed in alone below.
    // Writing p + 1 keeps an empty name from wrapping size() - 1.
    for (; p + 1 < name.size(); ++p) {
      hash = ((hash << 3) ^ (hash >> 5) ^ lower(name[p]) ^ (lower(name[p + 1]) << 8)) & 0xffff;
    }
    hash = ((hash << 3) ^ (hash >> 5) ^ (p < name.size() ? lower(name[p]) : 0)) & 0xffff;
    std::optional<std::size_t> ext;
    // The last dot wins, but one at either end doesn't count, so ".profile" has no extension.
    for (std::size_t i = 1; i + 1 < name.size(); ++i) {
      if (name[i] == '.') {
        ext = i;
      }
    }
    std::string out;
    int left = 4;
    for (std::size_t i = 0; left > 0; --left, ++i) {
      if (i == name.size() || (ext && i == *ext)) {
        break;
      }
      out += shown(name[i]);
    }
    // Runs left + 1 times, so even a full four-character stem gets one tilde.
    while (left-- >= 0) {
      out += '~';
    }
    out += kHash[(hash >> 10) & 0x1f];
    out += kHash[(hash >> 5) & 0x1f];
    out += kHash[hash & 0x1f];
    if (ext) {
      out += '.';
      for (std::size_t i = *ext + 1, n = 3; n > 0 && i < name.size(); --n, ++i) {
        out += shown(name[i]);
      }
    }
    return out;
  }

 private:
  static void DropTrailingDot(std::string& name) {
    // "." and ".." are names in their own right and keep their dots.
    if (!name.empty() && name.back() == '.' && name.size() != 1 && !(name.size() == 2 && name[0] == '.')) {
      name.pop_back();
    }
  }

  // Zero means the name would share the alias's stem; extensions play no part.
  static int CompareShort(const std::string& name, const std::string& alias) {
    const std::size_t tilde = alias.find('~');
    if (tilde == std::string::npos) {
      return std::strcmp(name.c_str(), alias.c_str());
    }
    std::size_t count = tilde;
    const std::size_t number_size = std::strcspn(alias.c_str() + tilde, ".");
    std::size_t name_size = std::strcspn(name.c_str(), ".");
    if (name_size > 8) {
      name_size = 8;
    }
    // A longer name must match beyond a short stem: for "ABCDEFGH" against "AB~1", count rises
    // from 2 to 8 - 2 = 6, and the two differ. Against "ABCDEF~1" it stays 6 and they match.
    if (name_size > count + number_size) {
      count = name_size - number_size;
    }
    return std::strncmp(name.c_str(), alias.c_str(), count);
  }

  // A walk from the front to the first greater name, unless the name goes last anyway.
  static void InsertSorted(std::vector<Info*>& list, Info* info) {
    // Both tests are strict, so a name lands after any equal to it.
    if (list.empty() || !(std::strcmp(info->dos.c_str(), list.back()->dos.c_str()) < 0)) {
      list.push_back(info);
      return;
    }
    for (auto it = list.begin(); it != list.end(); ++it) {
      if (std::strcmp(info->dos.c_str(), (*it)->dos.c_str()) < 0) {
        list.insert(it, info);
        return;
      }
    }
    list.push_back(info);
  }

  // Gives a position in file_list_, good only until the next insertion. Add uses it merely to
  // learn whether a name is taken.
  std::optional<std::size_t> LongName(std::string name) const {
    if (file_list_.empty()) {
      return std::nullopt;
    }
    DropTrailingDot(name);
    std::ptrdiff_t low = 0;
    std::ptrdiff_t high = static_cast<std::ptrdiff_t>(file_list_.size()) - 1;
    while (low <= high) {
      const std::ptrdiff_t mid = (low + high) / 2;
      const int order = std::strcmp(name.c_str(), file_list_[static_cast<std::size_t>(mid)]->dos.c_str());
      if (order > 0) {
        low = mid + 1;
      } else if (order < 0) {
        high = mid - 1;
      } else {
        return static_cast<std::size_t>(mid);
      }
    }
    // Only names shaped like WineName's results go on to the slow scan; the size test comes first
    // so that the indexes are in range.
    if (name.size() < 8 || name[4] != '~' || name[5] == '.' || name[6] == '.' || name[7] == '.') {
      return std::nullopt;
    }
    for (std::size_t i = 0; i < file_list_.size(); ++i) {
      if (WineName(file_list_[i]->host) == name) {
        return i;
      }
    }
    return std::nullopt;
  }

  unsigned NextNumber(const std::string& name) const {
    if (alias_list_.empty()) {
      return 1;
    }
    unsigned found = 0;
    std::ptrdiff_t low = 0;
    std::ptrdiff_t high = static_cast<std::ptrdiff_t>(alias_list_.size()) - 1;
    while (low <= high) {
      std::ptrdiff_t mid = (low + high) / 2;
      const int order = CompareShort(name, alias_list_[static_cast<std::size_t>(mid)]->dos);
      if (order > 0) {
        low = mid + 1;
      } else if (order < 0) {
        high = mid - 1;
      } else {
        // The halving may land mid-run, so walk on to the last match. With ~1, ~2 and ~3 listed
        // for one stem, it hits ~2, moves to ~3 and the result is 4.
        do {
          found = alias_list_[static_cast<std::size_t>(mid)]->number;
          ++mid;
        } while (static_cast<std::size_t>(mid) < alias_list_.size() &&
                 CompareShort(name, alias_list_[static_cast<std::size_t>(mid)]->dos) == 0);
        break;
      }
    }
    return found + 1;
  }

  void Add(const std::string& host) {
    // The entry joins the sorted lists only at the end, so the searches below can't meet the name
    // being added.
    read_.push_back(std::make_unique<Info>(Info{host, {}, 0}));
    Info* info = read_.back().get();
    std::string name;
    bool alias = false;
    for (char c : host) {
      if (c == ' ') {
        alias = true;
      } else {
        name += c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
      }
    }
    std::size_t pos = name.find('.');
    std::size_t length = name.size();
    if (pos != std::string::npos) {
      // More than three characters after the first dot force an alias. Leading dots go too, so
      // ".profile" becomes "PROFILE" and ends as "PROFIL~1"; the dot must then be looked for
      // again.
      if (name.size() - pos > 4) {
        name.erase(0, std::min(name.find_first_not_of('.'), name.size()));
        alias = true;
      }
      pos = name.find('.');
      length = pos != std::string::npos ? pos : name.size();
    }
    alias = alias || length > 8;
    if (!alias) {
      // A name that fits still needs an alias if an earlier entry answers to it: "readme" after
      // "README" becomes "README~1".
      alias = LongName(name).has_value();
    }
    if (alias) {
      info->number = NextNumber(name);
      const std::string digits = std::to_string(info->number);
      // Stem, tilde and digits share eight characters: a nine-letter stem keeps six before "~1"
      // and five before "~10".
      const std::size_t copied = length + digits.size() + 1 > 8 ? 8 - digits.size() - 1 : length;
      info->dos = name.substr(0, copied) + "~" + digits;
      if (pos != std::string::npos) {
        // The stem ended at the first dot, but the extension starts at the last: "a.tar.gz" gives
        // "A~1.GZ".
        info->dos += name.substr(name.rfind('.'), 4);
        info->dos.resize(std::min<std::size_t>(info->dos.size(), 12));
      }
      InsertSorted(alias_list_, info);
    } else {
      info->dos = name;
    }
    // Must precede the insertion, as file_list_ is ordered by the final text and LongName trims
    // the name it looks for in the same way.
    DropTrailingDot(info->dos);
    InsertSorted(file_list_, info);
  }

  // Owns the entries. Each has its own allocation, so the pointers in the other two lists survive
  // this vector's growth.
  std::vector<std::unique_ptr<Info>> read_;
  std::vector<Info*> file_list_;
  // Only the entries given a number, which NextNumber searches for the stem.
  std::vector<Info*> alias_list_;
};

}  // namespace tolvex::tests

#include "platform/dos_names.h"

#include <algorithm>
#include <unordered_set>

#include "platform/dos_view.h"

namespace tolvex {

namespace {

char UpperChar(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// What a DOS short name may hold: printable ASCII without the blank, the dot that parts name and
// extension, and the characters the FAT file system rejects. A wildcard or a backslash in a name would
// break every path and mask that names it, so such host names are only ever shown through an alias.
bool IsUsable(char c) {
  const auto byte = static_cast<unsigned char>(c);
  if (byte <= 0x20 || byte >= 0x7f) {
    return false;
  }
  return std::string_view("\"*+,./:;<=>?[\\]|").find(c) == std::string_view::npos;
}

bool AllUsable(std::string_view part) {
  return std::all_of(part.begin(), part.end(), IsUsable);
}

std::string UsablePrefix(std::string_view part, std::size_t length) {
  std::string kept;
  for (char c : part) {
    if (kept.size() == length) {
      break;
    }
    if (IsUsable(c)) {
      kept += UpperChar(c);
    }
  }
  return kept;
}

// Hands out NAME~N.EXT aliases. The number grows past 9 by giving up letters of the name, so an alias is
// always a valid 8.3 name, and every candidate is checked against the names already taken, real 8.3 names
// included: a host file literally called GAME~1.ROM pushes the alias of game.rom.txt on to GAME~2.
class AliasMaker {
 public:
  explicit AliasMaker(std::unordered_set<std::string>& taken) : taken_(taken) {}

  // Empty when no number is left, which takes some ten million look-alikes in one folder.
  std::string Make(std::string_view host_name) {
    std::string_view stem = host_name;
    std::string_view last_extension;
    if (const auto dot = host_name.rfind('.'); dot != std::string_view::npos) {
      stem = host_name.substr(0, dot);
      last_extension = host_name.substr(dot + 1);
    }
    const std::string base = UsablePrefix(stem, 6);
    const std::string extension = UsablePrefix(last_extension, 3);
    unsigned& number = next_number_[base + '.' + extension];
    for (number = std::max(number, 1u);; ++number) {
      const std::string digits = std::to_string(number);
      if (digits.size() > 7) {
        return {};
      }
      std::string alias = base.substr(0, 7 - digits.size()) + '~' + digits;
      if (!extension.empty()) {
        alias += '.' + extension;
      }
      if (taken_.insert(alias).second) {
        ++number;
        return alias;
      }
    }
  }

 private:
  std::unordered_set<std::string>& taken_;
  std::unordered_map<std::string, unsigned> next_number_;
};

// "." and ".." are the host's own; the DOS view makes its own where DOS has them.
bool IsDotEntry(std::string_view name) {
  return name.empty() || name == "." || name == "..";
}

}  // namespace

std::string DosUpper(std::string_view text) {
  std::string upper(text);
  std::transform(upper.begin(), upper.end(), upper.begin(), UpperChar);
  return upper;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [](char x, char y) { return UpperChar(x) == UpperChar(y); });
}

bool IsShortName(std::string_view host_name) {
  const auto dot = host_name.find('.');
  const std::string_view name = host_name.substr(0, dot);
  if (name.empty() || name.size() > 8 || !AllUsable(name)) {
    return false;
  }
  if (dot == std::string_view::npos) {
    return true;
  }
  const std::string_view extension = host_name.substr(dot + 1);
  return !extension.empty() && extension.size() <= 3 && AllUsable(extension);
}

// Three rounds, each in the host names' byte order, so that the result depends on the set of names alone:
// first the names that are valid 8.3 names already (of names equal but for case, the first keeps it),
// then aliases for the other visible names, last aliases for the dot-files, which are never listed but
// can still be named; they come last so that adding or removing one never renames a visible file.
FolderNames::FolderNames(std::vector<std::string> host_names, std::vector<std::optional<HostKind>> kinds) {
  entries_.reserve(host_names.size());
  for (std::size_t i = 0; i < host_names.size(); ++i) {
    if (!IsDotEntry(host_names[i])) {
      entries_.push_back(
          FolderName{std::move(host_names[i]), {}, false, i < kinds.size() ? kinds[i] : std::nullopt});
    }
  }
  const auto by_host = [](const FolderName& a, const FolderName& b) { return a.host < b.host; };
  std::sort(entries_.begin(), entries_.end(), by_host);
  entries_.erase(std::unique(entries_.begin(), entries_.end(),
                             [](const FolderName& a, const FolderName& b) { return a.host == b.host; }),
                 entries_.end());

  std::unordered_set<std::string> taken;
  taken.reserve(entries_.size() * 2);
  for (auto& entry : entries_) {
    entry.hidden = entry.host.front() == '.';
    if (!entry.hidden && IsShortName(entry.host)) {
      std::string upper = DosUpper(entry.host);
      if (taken.insert(upper).second) {
        entry.dos = std::move(upper);
      }
    }
  }

  AliasMaker aliases(taken);
  for (auto& entry : entries_) {
    if (!entry.hidden && entry.dos.empty()) {
      entry.dos = aliases.Make(entry.host);
    }
  }
  for (auto& entry : entries_) {
    if (entry.hidden) {
      const auto first = entry.host.find_first_not_of('.');
      entry.dos = aliases.Make(std::string_view(entry.host).substr(first == std::string::npos ? 0 : first));
    }
  }

  by_dos_.reserve(entries_.size());
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (!entries_[i].dos.empty()) {
      by_dos_.emplace(entries_[i].dos, i);
    }
  }
}

const FolderName* FolderNames::FindDos(std::string_view dos_name) const {
  const auto it = by_dos_.find(DosUpper(dos_name));
  return it == by_dos_.end() ? nullptr : &entries_[it->second];
}

const FolderName* FolderNames::FindHost(std::string_view host_name) const {
  const auto it =
      std::lower_bound(entries_.begin(), entries_.end(), host_name,
                       [](const FolderName& entry, std::string_view name) { return entry.host < name; });
  return it != entries_.end() && it->host == host_name ? &*it : nullptr;
}

std::string DosNameFor(std::string_view host_name, const std::vector<std::string>& sorted_siblings) {
  std::vector<std::string> names = sorted_siblings;
  names.emplace_back(host_name);
  const FolderNames folder(std::move(names));
  const FolderName* entry = folder.FindHost(host_name);
  return entry && !entry->hidden ? entry->dos : std::string();
}

namespace {

// The 11 bytes of a directory entry, name and extension blank-padded, the way DOS compares a search
// mask: a * fills the rest of its part with ?, and ? matches any byte there, the padding blank included.
// That is why A?.DSK finds A.DSK and *.* finds names without an extension.
std::string EntryForm(std::string_view text) {
  std::string form(11, ' ');
  if (text == "." || text == "..") {
    form.replace(0, text.size(), text);
    return form;
  }
  const auto fill = [&form](std::string_view part, std::size_t at, std::size_t width) {
    for (std::size_t i = 0; i < part.size() && i < width; ++i) {
      if (part[i] == '*') {
        std::fill(form.begin() + static_cast<std::ptrdiff_t>(at + i),
                  form.begin() + static_cast<std::ptrdiff_t>(at + width), '?');
        return;
      }
      form[at + i] = UpperChar(part[i]);
    }
  };
  const auto dot = text.find('.');
  fill(text.substr(0, dot), 0, 8);
  if (dot != std::string_view::npos) {
    const std::string_view extension = text.substr(dot + 1);
    fill(extension.substr(0, extension.find('.')), 8, 3);
  }
  return form;
}

}  // namespace

bool MatchesDosMask(std::string_view name, std::string_view mask) {
  if (name.empty() || mask.empty()) {
    return false;
  }
  const std::string entry = EntryForm(name);
  const std::string pattern = EntryForm(mask);
  for (std::size_t i = 0; i < entry.size(); ++i) {
    if (pattern[i] != '?' && pattern[i] != entry[i]) {
      return false;
    }
  }
  return true;
}

}  // namespace tolvex

#pragma once
// openMSX's software database (softwaredb.xml): for each known dump of a cartridge, by its SHA-1, the
// software's title, company, year and country and the dump's mapper type.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tolvex {

struct SoftwareEntry {
  std::string title;
  std::string company;
  std::string year;
  std::string country;
  std::string mapper;  // openMSX's romtype name; empty for a plain ROM that names none

  friend bool operator==(const SoftwareEntry&, const SoftwareEntry&) = default;
};

class SoftwareDatabase {
 public:
  // Adds the dumps of one softwaredb.xml text; a hash already known keeps the entry it has. A text that
  // is not well-formed XML, declares entities of its own, or is not a software database adds nothing and
  // gives false.
  bool AddXml(std::string_view xml);
  // The entry of a SHA-1 given as forty hexadecimal digits in either case; nothing when it is not known.
  std::optional<SoftwareEntry> Find(std::string_view sha1_hex) const;
  std::size_t size() const { return dumps_.size(); }

  // What one <software> says of itself, and what each of its dumps adds.
  struct Software {
    std::string title;
    std::string company;
    std::string year;
    std::string country;
  };
  struct Dump {
    std::size_t software = 0;  // index into software_
    std::string mapper;
  };

 private:
  std::vector<Software> software_;
  std::unordered_map<std::string, Dump> dumps_;  // by lower-case hash
};

}  // namespace tolvex

#pragma once
// openMSX's software database (softwaredb.xml): for each known dump of a cartridge, by its SHA-1, the
// software's title, company, year and country and the dump's mapper type.
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>

namespace tolvex {

struct SoftwareEntry {
  std::string title;
  std::string company;
  std::string year;
  std::string country;
  std::string mapper;  // openMSX's romtype name; empty for a plain ROM that names none
};

class SoftwareDatabase {
 public:
  // Adds the dumps of one softwaredb.xml text; a hash already known keeps the entry it has. A text that
  // is not well-formed XML, or not a software database, adds nothing and gives false.
  bool AddXml(std::string xml);
  // The entry of a SHA-1 given as forty hexadecimal digits in either case; null when it is not known.
  const SoftwareEntry* Find(std::string_view sha1_hex) const;
  std::size_t size() const { return entries_.size(); }

 private:
  std::unordered_map<std::string, SoftwareEntry> entries_;
};

}  // namespace tolvex

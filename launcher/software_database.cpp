#include "launcher/software_database.h"

#include <pugixml.hpp>

namespace tolvex {

namespace {

constexpr std::size_t kSha1Digits = 40;

// A hash as the database spells it, blanks around it allowed; nothing but forty hexadecimal digits is
// taken, kept in lower case.
std::string NormalisedHash(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  const std::size_t last = text.find_last_not_of(" \t\r\n");
  if (first == std::string_view::npos || last - first + 1 != kSha1Digits) {
    return "";
  }
  std::string hash;
  hash.reserve(kSha1Digits);
  for (const char c : text.substr(first, kSha1Digits)) {
    if (c >= '0' && c <= '9') {
      hash += c;
    } else if (c >= 'a' && c <= 'f') {
      hash += c;
    } else if (c >= 'A' && c <= 'F') {
      hash += static_cast<char>(c - 'A' + 'a');
    } else {
      return "";
    }
  }
  return hash;
}

// Plain ROMs are <rom>, mapped ones <megarom>; both may hold several hashes.
bool IsRomDump(const pugi::xml_node& node) {
  const std::string_view name = node.name();
  return name == "rom" || name == "megarom";
}

}  // namespace

bool SoftwareDatabase::AddXml(std::string xml) {
  pugi::xml_document document;
  // Only the predefined entities are known to the parser, so a document type declaring its own cannot make
  // the text grow.
  const pugi::xml_parse_result parsed =
      document.load_buffer_inplace(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_utf8);
  const pugi::xml_node root = document.child("softwaredb");
  if (!parsed || !root) {
    return false;
  }
  for (const pugi::xml_node& software : root.children("software")) {
    SoftwareEntry entry{software.child_value("title"), software.child_value("company"),
                        software.child_value("year"), software.child_value("country"), ""};
    for (const pugi::xml_node& dump : software.children("dump")) {
      for (const pugi::xml_node& rom : dump.children()) {
        if (!IsRomDump(rom)) {
          continue;
        }
        entry.mapper = rom.child_value("type");
        for (const pugi::xml_node& hash : rom.children("hash")) {
          std::string key = NormalisedHash(hash.child_value());
          if (!key.empty()) {
            entries_.try_emplace(std::move(key), entry);
          }
        }
      }
    }
  }
  return true;
}

const SoftwareEntry* SoftwareDatabase::Find(std::string_view sha1_hex) const {
  const auto found = entries_.find(NormalisedHash(sha1_hex));
  return found == entries_.end() ? nullptr : &found->second;
}

}  // namespace tolvex

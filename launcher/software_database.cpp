#include "launcher/software_database.h"

#include <expat.h>

#include <climits>
#include <iterator>
#include <memory>
#include <utility>

namespace tolvex {

namespace {

constexpr std::size_t kSha1Digits = 40;
// Far more than any text the launcher shows of an entry; a longer one is kept only this far, so that a
// hostile file cannot make the database grow past the size of the file.
constexpr std::size_t kLongestText = 255;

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
    if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')) {
      hash += c;
    } else if (c >= 'A' && c <= 'F') {
      hash += static_cast<char>(c - 'A' + 'a');
    } else {
      return "";
    }
  }
  return hash;
}

// The file is read as a stream, keeping only what the launcher uses, so that its memory follows the
// number of dumps and not the shape of the document. The elements that matter sit at fixed depths:
//   1 softwaredb, 2 software, 3 title, company, year, country and dump, 4 rom and megarom, 5 type and hash.
class DatabaseReader {
 public:
  using Software = SoftwareDatabase::Software;
  struct Dump {
    std::string hash;
    std::string mapper;
  };
  struct Read {
    std::vector<Software> software;
    std::vector<std::vector<Dump>> dumps;  // per software, in file order
  };

  explicit DatabaseReader(XML_Parser parser) : parser_(parser) {
    XML_SetUserData(parser, this);
    XML_SetElementHandler(parser, &DatabaseReader::OnStart, &DatabaseReader::OnEnd);
    XML_SetCharacterDataHandler(parser, &DatabaseReader::OnText);
    XML_SetEntityDeclHandler(parser, &DatabaseReader::OnEntityDeclaration);
  }

  Read& result() { return read_; }

 private:
  static void OnStart(void* self, const XML_Char* name, const XML_Char**) {
    static_cast<DatabaseReader*>(self)->Start(name);
  }
  static void OnEnd(void* self, const XML_Char*) { static_cast<DatabaseReader*>(self)->End(); }
  static void OnText(void* self, const XML_Char* text, int length) {
    static_cast<DatabaseReader*>(self)->Text(std::string_view(text, static_cast<std::size_t>(length)));
  }
  // openMSX's database declares no entities: one that does is no database, and its entities, expanded,
  // could make a small file enormous.
  static void OnEntityDeclaration(void* self, const XML_Char*, int, const XML_Char*, int, const XML_Char*,
                                  const XML_Char*, const XML_Char*, const XML_Char*) {
    XML_StopParser(static_cast<DatabaseReader*>(self)->parser_, XML_FALSE);
  }

  void Start(std::string_view name) {
    ++depth_;
    text_ = nullptr;
    if (depth_ == 1 && name != "softwaredb") {
      XML_StopParser(parser_, XML_FALSE);
    } else if (depth_ == 2) {
      in_software_ = name == "software";
      if (in_software_) {
        read_.software.emplace_back();
        read_.dumps.emplace_back();
        seen_ = 0;
      }
    } else if (depth_ == 3 && in_software_) {
      in_dump_ = name == "dump";
      CaptureSoftwareField(name);
    } else if (depth_ == 4 && in_dump_) {
      in_rom_ = name == "rom" || name == "megarom";
      type_seen_ = false;
      mapper_.clear();
      hashes_.clear();
    } else if (depth_ == 5 && in_rom_) {
      if (name == "type" && !type_seen_) {
        type_seen_ = true;
        Capture(mapper_);
      } else if (name == "hash") {
        Capture(hashes_.emplace_back());
      }
    }
  }

  void End() {
    if (depth_ == 4 && in_rom_) {
      for (std::string& hash : hashes_) {
        read_.dumps.back().push_back({std::move(hash), mapper_});
      }
      in_rom_ = false;
      type_seen_ = false;
    } else if (depth_ == 3) {
      in_dump_ = false;
    }
    text_ = nullptr;
    --depth_;
  }

  void Text(std::string_view text) {
    if (text_ != nullptr && text_->size() < kLongestText) {
      text_->append(text.substr(0, kLongestText - text_->size()));
    }
  }

  // Only the first of each field counts, as it is the one openMSX shows.
  void CaptureSoftwareField(std::string_view name) {
    Software& software = read_.software.back();
    const std::pair<std::string_view, std::string*> fields[] = {{"title", &software.title},
                                                                {"company", &software.company},
                                                                {"year", &software.year},
                                                                {"country", &software.country}};
    for (unsigned i = 0; i < std::size(fields); ++i) {
      if (name == fields[i].first && (seen_ & (1u << i)) == 0) {
        seen_ |= 1u << i;
        Capture(*fields[i].second);
      }
    }
  }

  void Capture(std::string& field) { text_ = &field; }

  XML_Parser parser_;
  Read read_;
  long depth_ = 0;
  bool in_software_ = false;
  bool in_dump_ = false;
  bool in_rom_ = false;
  bool type_seen_ = false;
  unsigned seen_ = 0;
  std::string mapper_;
  std::vector<std::string> hashes_;
  std::string* text_ = nullptr;  // the field the text being read belongs to, if any
};

struct ParserFree {
  void operator()(XML_Parser parser) const { XML_ParserFree(parser); }
};

}  // namespace

bool SoftwareDatabase::AddXml(std::string_view xml) {
  if (xml.size() > static_cast<std::size_t>(INT_MAX)) {
    return false;
  }
  const std::unique_ptr<XML_ParserStruct, ParserFree> parser(XML_ParserCreate(nullptr));
  if (!parser) {
    return false;
  }
  DatabaseReader reader(parser.get());
  if (XML_Parse(parser.get(), xml.data(), static_cast<int>(xml.size()), XML_TRUE) != XML_STATUS_OK) {
    return false;
  }
  // Nothing of a damaged file is kept: it is added only once the whole text has been read.
  DatabaseReader::Read& read = reader.result();
  for (std::size_t i = 0; i < read.software.size(); ++i) {
    bool used = false;
    for (DatabaseReader::Dump& dump : read.dumps[i]) {
      std::string hash = NormalisedHash(dump.hash);
      if (!hash.empty() &&
          dumps_.try_emplace(std::move(hash), Dump{software_.size(), std::move(dump.mapper)}).second) {
        used = true;
      }
    }
    if (used) {
      software_.push_back(std::move(read.software[i]));
    }
  }
  return true;
}

std::optional<SoftwareEntry> SoftwareDatabase::Find(std::string_view sha1_hex) const {
  const auto found = dumps_.find(NormalisedHash(sha1_hex));
  if (found == dumps_.end()) {
    return std::nullopt;
  }
  const Software& software = software_[found->second.software];
  return SoftwareEntry{software.title, software.company, software.year, software.country,
                       found->second.mapper};
}

}  // namespace tolvex

/*
 * Turns host paths into DOS paths: the drive mapping is asked first, and a plain rewrite under C:
 * covers what it can't answer. The folder and executable forms both build on that one conversion.
 */
#include "platform/sdl/own_path.h"

#include <filesystem>
#include <system_error>

#include "platform/text/dos_text.h"

namespace tolvex {

std::string DosFormOfHostPath(const DosView& dos, std::string_view host_path) {
  if (std::optional<std::string> mapped = dos.DosPathOf(host_path)) {
    if (!mapped->empty()) {
      return *std::move(mapped);
    }
  }
  std::string path = "C:";
  for (const char c : host_path) {
    if (c == '/') {
      // Repeated slashes collapse into one backslash: "/usr//bin" becomes C:\USR\BIN.
      if (path.back() != '\\') {
        path += '\\';
      }
    } else {
      path += UpperCaseChar(c);
    }
  }
  // An empty host path would otherwise leave a bare "C:", which DOS reads as the drive's current
  // directory.
  if (path == "C:") {
    path += '\\';
  }
  return path;
}

std::string DosFormOfHostFolder(const DosView& dos, std::string_view host_folder) {
  std::string path = DosFormOfHostPath(dos, host_folder);
  if (path.back() != '\\') {
    path += '\\';
  }
  return path;
}

std::string OwnDosPath(const DosView& dos) {
  std::error_code error;
  const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
  return DosFormOfHostPath(dos, error ? std::string("/TOLVEX") : executable.string());
}

}  // namespace tolvex

#include "driver/listing_name.h"

#include <filesystem>
#include <system_error>

#include "record/diagnostics.h"
#include "text/bytes.h"
#include "text/file_names.h"
#include "text/solver_syntax.h"

namespace zelmo {

namespace {

constexpr std::string_view LISTING_EXTENSION = ".LST";
constexpr std::string_view APART_MARK = "-LISTING";
constexpr std::string_view NAME_OF_NO_NAME = "ZELMO";

#ifdef _WIN32
// Names are held in UTF-8; Windows' paths are wide.
std::filesystem::path pathOf(std::string_view name) { return std::u8string(name.begin(), name.end()); }
std::string textOf(const std::filesystem::path& path) {
  std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}
#else
std::filesystem::path pathOf(std::string_view name) { return std::string(name); }
std::string textOf(const std::filesystem::path& path) { return path.string(); }
#endif

// "./" names the folder it stands in: leading ones say nothing.
std::string_view withoutLeadingHere(std::string_view folder) {
  while (folder.size() >= 2 && folder[0] == '.' && isSlash(folder[1])) {
    folder.remove_prefix(1);
    while (!folder.empty() && isSlash(folder.front())) folder.remove_prefix(1);
  }
  return folder;
}

bool fitsTheSolver(std::string_view text) {
  if (text.empty() || text.size() > SOLVER_TEXT_LIMIT || isSkippedBeforeText(text.front()))
    return false;
  for (char c : text)
    if (static_cast<unsigned char>(c) < 0x20) return false;
  return true;
}

// The folder of the output file as the system resolves it, links included,
// ending in a separator; empty when it cannot be resolved.
std::string absoluteFolder(std::string_view folder) {
  std::error_code error;
  std::filesystem::path typed = folder.empty() ? std::filesystem::path(".") : pathOf(folder);
  std::filesystem::path resolved = std::filesystem::canonical(typed, error);
  if (error) return {};
  std::string text = textOf(resolved);
  if (text.empty() || !isSlash(text.back())) text += static_cast<char>(std::filesystem::path::preferred_separator);
  return text;
}

// The file name alone, made a text the solver reads whole.
std::string bareName(std::string_view base) {
  std::string name;
  for (char c : base) {
    if (name.empty() && isSkippedBeforeText(c)) continue;
    name += static_cast<unsigned char>(c) < 0x20 ? '_' : c;
  }
  if (name.empty()) name = NAME_OF_NO_NAME;
  return std::string(head(name, SOLVER_TEXT_LIMIT - LISTING_EXTENSION.size()));
}

}  // namespace

ListingName listingNameOf(std::string_view outputName, const std::vector<std::string>& otherFiles) {
  std::size_t fileStart = fileNameStart(outputName);
  std::string_view folder = outputName.substr(0, fileStart);
  std::string_view fileName = outputName.substr(fileStart);
  if (std::size_t dot = findFirst(fileName, '.')) fileName = head(fileName, dot - 1);
  std::string base = upperAsciiCopy(fileName);

  ListingName listing;
  listing.text = std::string(withoutLeadingHere(folder)) + base + std::string(LISTING_EXTENSION);
  if (!listing.text.empty() && isSkippedBeforeText(listing.text.front())) {
    std::string absolute = absoluteFolder(folder);
    if (!absolute.empty()) listing.text = absolute + base + std::string(LISTING_EXTENSION);
  }
  if (!fitsTheSolver(listing.text)) {
    listing.text = bareName(base) + std::string(LISTING_EXTENSION);
    listing.withoutFolder = true;
  }
  auto isListing = [&](std::string_view name) {
    return upperAsciiCopy(listing.text) == upperAsciiCopy(withoutLeadingHere(name));
  };
  bool clash = isListing(outputName);
  for (const std::string& other : otherFiles) clash = clash || isListing(other);
  if (clash) {
    listing.text.insert(listing.text.size() - LISTING_EXTENSION.size(), APART_MARK);
    listing.apart = true;
  }
  return listing;
}

void nameListingFile(RunContext& run, std::string_view outputName, const std::vector<std::string>& otherFiles) {
  ListingName listing = listingNameOf(outputName, otherFiles);
  run.listingName = listing.text;
  if (listing.withoutFolder)
    raiseDiagnostic(run, Diagnostic::listingWithoutFolder, {listing.text});
  if (listing.apart) raiseDiagnostic(run, Diagnostic::listingApart, {listing.text});
}

}  // namespace zelmo

/*
 * Puts new bytes in a file's place through a temporary file in the same folder, and tells
 * beforehand why that would be refused. ReplaceFile neither follows links nor checks what it
 * replaces: a caller first resolves the name with FollowLinks and gets the mode to keep from
 * CheckReplaceable. Checks and replacement answer with a reason as text, nullopt meaning success.
 * The only state kept between calls is the random generator behind the temporary names.
 */
#include "core/safe_file.h"

#include "core/path_text.h"

#include <random>

namespace sora {

namespace {

std::string Reason(const char* what, const FileError& error) { return std::string(what) + ": " + error.text; }

// A bare name such as my.dat has an empty parent path; "." stands in for it, so the folder can be
// looked at and flushed.
std::filesystem::path FolderOf(const std::filesystem::path& file) {
  return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

// Six letters or digits, different in every process and every call.
std::string UniqueSuffix() {
  static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  thread_local std::mt19937_64 random(std::random_device{}());
  std::string out(kTemporarySuffix, 'A');
  // sizeof counts the ending zero byte, so 63 - 1 leaves the indexes 0..61 of the 62 letters and
  // digits.
  for (char& c : out) c = kLetters[random() % (sizeof kLetters - 1)];
  return out;
}

}  // namespace

std::filesystem::path FollowLinks(const std::filesystem::path& file) {
  FileSystem& files = Files();
  std::filesystem::path at = file;
  // The bound ends a ring of links, which would otherwise be followed forever.
  for (int hops = 0; hops < 40; ++hops) {
    if (files.Look(at, /*followLinks=*/false).kind != EntryKind::kLink) return at;
    auto target = files.LinkTarget(at);
    if (!target) return at;
    at = target->is_absolute() ? *target : FolderOf(at) / *target;
  }
  return at;
}

std::optional<std::string> CheckReplaceable(const std::filesystem::path& file, std::optional<unsigned>* mode) {
  const FileFacts facts = Files().Look(file, /*followLinks=*/true);
  // Cleared first, so a missing file and every refusal leave it nullopt.
  if (mode) mode->reset();
  if (facts.kind == EntryKind::kMissing) return std::nullopt;
  if (facts.kind == EntryKind::kOther && !facts.why.empty()) return "the file cannot be looked at: " + facts.why;
  if (facts.kind != EntryKind::kRegular) return std::string("it is not a regular file");
  if (!facts.mayWrite) return std::string("the file is read-only");
  if (mode) *mode = facts.mode;
  return std::nullopt;
}

std::optional<std::string> CheckWritable(const std::filesystem::path& file) {
  const std::filesystem::path target = FollowLinks(file);
  if (auto refused = CheckReplaceable(target, nullptr)) return refused;
  // The folder counts too, since a replacement creates and renames names in it instead of writing
  // into the old file.
  const std::filesystem::path folder = FolderOf(target);
  const FileFacts facts = Files().Look(folder, /*followLinks=*/true);
  if (facts.kind != EntryKind::kFolder) return "there is no folder " + Utf8Of(folder);
  if (!facts.mayWrite) return "the folder " + Utf8Of(folder) + " cannot be written";
  return std::nullopt;
}

std::string TemporaryPrefix(const std::filesystem::path& file) {
  std::string name = Utf8Of(file.filename());
  // 244 bytes of name, 5 of ".tmp-" and 6 of suffix make 255. If byte 244 continues a character
  // begun at 243, the cut moves back to 243 and that character is dropped whole.
  if (name.size() > kLongestWholePrefixName) {
    // Cut at a whole character: half of one is no name Windows can be given.
    std::size_t cut = kLongestWholePrefixName;
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
    name.resize(cut);
  }
  return name + ".tmp-";
}

std::optional<std::string> WhyOthersCouldReplace(const std::filesystem::path& file) {
  FileSystem& files = Files();
  std::filesystem::path at = file;
  for (int hops = 0; hops < 40; ++hops) {
    const std::filesystem::path folder = FolderOf(at);
    if (files.Look(folder, /*followLinks=*/true).othersMayWrite)
      return "the folder " + Utf8Of(folder) + " can be written by other users, who could put a link in the place of " +
             Utf8Of(at.filename()) + " (make it yours alone: chmod go-w " + Utf8Of(folder) + ")";
    const FileFacts facts = files.Look(at, /*followLinks=*/false);
    if (facts.kind != EntryKind::kLink) return std::nullopt;
    if (!facts.trusted) return "the link " + Utf8Of(at) + " belongs to another user";
    auto target = files.LinkTarget(at);
    if (!target) return std::nullopt;
    at = target->is_absolute() ? *target : folder / *target;
  }
  return std::nullopt;
}

FileFailure CreateUnique(const std::filesystem::path& prefix, unsigned mode, FileHandle* out,
                         std::filesystem::path* made) {
  FileFailure failed;
  for (int attempt = 0; attempt < 100; ++attempt) {
    *made = prefix;
    *made += UniqueSuffix();
    failed = Files().Create(*made, mode, out);
    // Only a name already taken is worth another suffix; success (an empty failure) and other
    // errors end the loop.
    if (!failed || failed->code != FileError::kExists) return failed;
  }
  return failed;
}

std::optional<std::string> ReplaceFile(const std::filesystem::path& file, std::string_view bytes,
                                       std::optional<unsigned> mode, const ReplaceHooks& hooks) {
  FileSystem& files = Files();
  const std::filesystem::path folder = FolderOf(file);
  FileHandle fd = kNoFile;
  std::filesystem::path temp;
  // A file that is new gets what a new file of the player's gets; one replaced keeps its mode,
  // and the temporary file is never open to more than that meanwhile.
  if (auto failed = CreateUnique(folder / PathFromUtf8(TemporaryPrefix(file)), mode.value_or(0666), &fd, &temp))
    return Reason("cannot create a temporary file beside it", *failed);
  // Every failure from here to the rename leaves through this, so the temporary file is removed
  // and its handle closed if still open.
  auto fail = [&](std::string why) {
    if (fd != kNoFile) files.Close(fd);
    files.Remove(temp);
    return why;
  };

  if (auto failed = files.Write(fd, bytes)) return fail(Reason("cannot write the file", *failed));
  // Flushed before the rename, or a crash could leave the name on a file whose bytes never reached
  // the disk.
  if (auto failed = files.Flush(fd)) return fail(Reason("cannot write the file", *failed));
  // What the next start will read: a file system that loses or changes bytes shows it here,
  // while the old file still stands.
  if (auto back = files.ReadBack(fd, bytes.size()); back.text != bytes)
    return fail("cannot write the file: it does not read back as written" +
                (back.why.empty() ? "" : " (" + back.why + ")"));
  if (mode) {
    // Creation takes the umask away: 0664 under umask 022 would become 0644. Setting the mode
    // again gives back the old file's 0664.
    if (auto failed = files.SetMode(fd, *mode)) return fail(Reason("cannot write the file", *failed));
  }
  if (!hooks.keepOpen) {
    auto failed = files.Close(fd);
    // Cleared even when closing failed, so that fail does not close the handle a second time.
    fd = kNoFile;
    if (failed) return fail(Reason("cannot write the file", *failed));
  }
  if (hooks.beforeRename) {
    // The hook gets an open handle only when keepOpen is set; otherwise fd is kNoFile by now. A
    // hook that locks the file needs both.
    if (auto refused = hooks.beforeRename(fd)) return fail(*refused);
  }
  if (auto failed = files.Rename(temp, file, /*replace=*/!hooks.noReplace))
    return fail(Reason("cannot replace the file", *failed));
  // The result is not looked at: the new file already has the name, and there is no old one to
  // fall back on.
  files.FlushFolder(folder);
  if (hooks.keepOpen) hooks.keepOpen(fd);
  return std::nullopt;
}

}  // namespace sora

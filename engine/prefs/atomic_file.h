#pragma once
// Crash-safe replacement of a file's whole content, for stores that must never be left half
// written: the new content is staged beside the file, synced, and renamed over it.

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

/// The staging name replaceFileAtomically() uses for `target` (target + ".tmp"). A leftover one
/// is an interrupted write and safe to delete.
std::filesystem::path stagingPathFor(const std::filesystem::path& target);

/// Who makes a replacement's renames durable: replaceFileAtomically itself, or its caller with one
/// syncDirectory() for several files of a folder.
enum class FolderSync { Now, ByCaller };

/// Replaces the content of `file` with `content`: a crash at any moment leaves either the whole old
/// or the whole new file, and the new one is on disk when this returns true (with
/// FolderSync::ByCaller, once the caller has synced the folder). When `backup` is not
/// empty and `file` exists, a copy of the old file atomically replaces `backup` first. On failure returns
/// false with what went wrong in `error`; `file` is still whole, and has its old content unless
/// only the final folder sync failed.
bool replaceFileAtomically(const std::filesystem::path& file, std::string_view content,
                           const std::filesystem::path& backup, std::string& error,
                           FolderSync folderSync = FolderSync::Now);

/// Makes the entries of `dir` (created, renamed or removed files) durable. False with the reason in
/// `error` when that fails.
bool syncDirectory(const std::filesystem::path& dir, std::string& error);

// The two halves of replaceFileAtomically, for a writer replacing several files of a folder with
// one sync of their contents: stage each (ContentSync::ByCaller), syncFileSystem() once, commit
// each, then syncDirectory() once.

/// Who makes staged content durable before it is renamed into place: the staging itself, or its
/// caller with one syncFileSystem() for several staged files.
enum class ContentSync { Now, ByCaller };

/// Writes `content` to the staging name of `file`. On failure nothing is left staged.
bool stageReplacement(const std::filesystem::path& file, std::string_view content, std::string& error,
                      ContentSync contentSync = ContentSync::Now);
/// Renames the staged content of `file` over it, after rotating `backup` as replaceFileAtomically
/// does; the renames are durable once the caller syncs the folder. On failure the staging is removed.
bool commitReplacement(const std::filesystem::path& file, const std::filesystem::path& backup, std::string& error);
/// Makes everything written to the file system holding `dir` durable, staged contents included
/// (one flush of the disk instead of one per file).
bool syncFileSystem(const std::filesystem::path& dir, std::string& error);

}  // namespace engine

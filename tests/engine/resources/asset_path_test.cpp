/*
 * Checks which asset paths are accepted, which kind a file name stands for, and that a refused
 * path loads nothing. The first two are tables run against the pure functions assetPathError and
 * fileKind, with no content on disk. The fixture tests then go through Resources, with a temporary
 * content root and a captured log, to show that load, loadAll and loadAsync all apply the same
 * rules and that links are judged by where they lead.
 */
#include <gtest/gtest.h>

#include "engine/resources/asset_kind.h"
#include "engine/resources/asset_path.h"
#include "tests/engine/resources/content_dir.h"

namespace kiosa::test {
namespace {

// The reason is only the tail of the expected message; the test adds the part that quotes the
// path.
struct PathCase {
  const char* path;
  PathUse use;
  const char* reason;  // empty: accepted
};

class AssetPaths : public ::testing::TestWithParam<PathCase> {};

TEST_P(AssetPaths, AreCheckedBeforeAnyFileIsTouched) {
  const PathCase& c = GetParam();
  const std::string error = assetPathError(c.path, c.use);
  // The string_view compares characters, where comparing the bare pointers would compare
  // addresses.
  if (std::string_view(c.reason).empty()) {
    EXPECT_EQ(error, "");
  } else {
    EXPECT_EQ(error, "Asset path '" + std::string(c.path) + "' is refused: " + c.reason);
  }
}

// Only a whole segment counts as '.' or '..', so '..a/b..' passes. A folder may be empty, meaning
// the root, and may end in one slash: 'config/' passes, but 'a//' still holds an empty segment
// after that slash is dropped. A lone '/' is reported as absolute, not as a trailing slash.
INSTANTIATE_TEST_SUITE_P(
    Table, AssetPaths,
    ::testing::Values(PathCase{"config/table/tbimg", PathUse::Asset, ""},
                      PathCase{"a.b/c", PathUse::Asset, ""},
                      PathCase{"..a/b..", PathUse::Asset, ""},
                      PathCase{"", PathUse::Folder, ""},
                      PathCase{"config/", PathUse::Folder, ""},
                      PathCase{"", PathUse::Asset, "it is empty."},
                      PathCase{"../secret", PathUse::Asset, "'..' segments are not allowed."},
                      PathCase{"a/../../b", PathUse::Asset, "'..' segments are not allowed."},
                      PathCase{"a/..", PathUse::Folder, "'..' segments are not allowed."},
                      PathCase{"./a", PathUse::Asset, "'.' segments are not allowed."},
                      PathCase{"/etc/passwd", PathUse::Asset, "absolute paths are not allowed."},
                      PathCase{"/", PathUse::Folder, "absolute paths are not allowed."},
                      PathCase{"a\\..\\b", PathUse::Asset, "use '/' between segments, not '\\'."},
                      PathCase{"C:/x", PathUse::Asset, "':' is not allowed."},
                      PathCase{"a//b", PathUse::Asset, "it has an empty segment."},
                      PathCase{"a/", PathUse::Asset, "it has an empty segment."},
                      PathCase{"a//", PathUse::Folder, "it has an empty segment."},
                      PathCase{"a\nb", PathUse::Asset, "it holds a control character."}));

// An empty kind means that the file is not an asset.
struct KindCase {
  const char* file;
  std::optional<AssetKind> kind;
};

class FileKinds : public ::testing::TestWithParam<KindCase> {};

TEST_P(FileKinds, FollowTheLongestSuffix) {
  const auto k = fileKind(GetParam().file);
  // Stops the test on a mismatch, so the dereference of the expected kind below happens only when
  // both sides hold a value.
  ASSERT_EQ(k.has_value(), GetParam().kind.has_value()) << GetParam().file;
  if (k) {
    EXPECT_EQ(k->kind, *GetParam().kind) << GetParam().file;
  }
}

// 'TipHint.prefab.json' ends in both '.prefab.json' and '.json', and the longer one decides.
// 'btn.sprite.json' must not fall back to Text through its '.json' ending, and '.json' alone has
// no name in front of the suffix.
INSTANTIATE_TEST_SUITE_P(Table, FileKinds,
                         ::testing::Values(KindCase{"tbimg.json", AssetKind::Text}, KindCase{"a.txt", AssetKind::Text},
                                           KindCase{"a.bytes", AssetKind::Text},
                                           KindCase{"TipHint.prefab.json", AssetKind::Template},
                                           KindCase{"Game.scene.json", AssetKind::Scene},
                                           KindCase{"SDKConfig.asset.json", AssetKind::Settings},
                                           KindCase{"btn.png", AssetKind::Texture},
                                           KindCase{"click.wav", AssetKind::AudioClip},
                                           KindCase{"music.ogg", AssetKind::AudioClip},
                                           KindCase{"btn.sprite.json", std::nullopt},
                                           KindCase{".json", std::nullopt}, KindCase{"notes.md", std::nullopt}));

class RefusedPaths : public ContentTest {};

TEST_F(RefusedPaths, AreLoggedAndLoadNothing) {
  content.write("inside.txt", "x");
  EXPECT_FALSE(resources.load("../outside", AssetKind::Text));
  EXPECT_TRUE(resources.loadAll("..", AssetKind::Text).empty());
  // An asynchronous refusal still returns a request, which ends as failed and carries the same
  // message that is logged.
  auto request = resources.loadAsync("/abs/path");
  frames();
  EXPECT_TRUE(request->isDone());
  EXPECT_FALSE(request->succeeded());
  EXPECT_EQ(request->error(), "Asset path '/abs/path' is refused: absolute paths are not allowed.");
  // Compares the whole list, so each refusal is logged exactly once and in the order of the calls.
  EXPECT_EQ(log.errors(), (std::vector<std::string>{
                              "Asset path '../outside' is refused: '..' segments are not allowed.",
                              "Asset path '..' is refused: '..' segments are not allowed.",
                              "Asset path '/abs/path' is refused: absolute paths are not allowed.",
                          }));
}

// These paths pass the text check, since nothing in them looks wrong; the links show only when the
// path is resolved on disk. One link is a file inside a real folder and the other is a folder
// itself, so both single and folder loads are covered.
TEST_F(RefusedPaths, SymbolicLinksLeavingTheRootAreSkipped) {
  ContentDir elsewhere;
  elsewhere.write("secret.txt", "secret");
  elsewhere.write("folder/deep.txt", "deep");
  content.mkdir("linked");
  std::filesystem::create_symlink(elsewhere.dir() / "secret.txt", content.dir() / "linked/secret.txt");
  std::filesystem::create_symlink(elsewhere.dir() / "folder", content.dir() / "folder");
  EXPECT_FALSE(resources.load("linked/secret", AssetKind::Text));
  EXPECT_TRUE(resources.loadAll("linked", AssetKind::Text).empty());
  EXPECT_TRUE(resources.loadAll("folder", AssetKind::Text).empty());
  // The refusal comes before the read, so the linked file's content is never fetched under this
  // path.
  EXPECT_EQ(resources.timesRead("linked/secret"), 0);
  // Needed before front(), which is undefined on an empty list.
  ASSERT_FALSE(log.records.empty());
  EXPECT_NE(log.records.front().message.find("resolves outside the content root"), std::string::npos);
}

}  // namespace
}  // namespace kiosa::test

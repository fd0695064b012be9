/*
 * Checks the files embedded in the program against the built interface on disk. The first test
 * walks the build folder, looks up each file by its web path and compares the bytes; the others
 * cover the entry page, the content types and the paths that must find nothing. The folder comes
 * from the build through `ORVANE_UI_DIST`, so the interface must be built before the tests run.
 */
#include "app/assets.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "support/temporary_folder.h"

namespace orvane::app {
namespace {

using orvane::testing::readWholeFile;

std::string bytesOf(const Asset& asset) {
    return {reinterpret_cast<const char*>(asset.bytes.data()), asset.bytes.size()};
}

TEST(Assets, EveryBuiltFileIsEmbeddedWithItsExactBytes) {
    const std::filesystem::path dist = ORVANE_UI_DIST;
    std::set<std::string> on_disk;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dist)) {
        if (!entry.is_regular_file()) continue;
        // Gives the web form of the path, with forward slashes on Windows too: a file app.js in
        // the folder assets becomes "/assets/app.js".
        const auto path = "/" + entry.path().lexically_relative(dist).generic_string();
        on_disk.insert(path);
        const Asset* asset = findAsset(path);
        ASSERT_NE(asset, nullptr) << path;
        EXPECT_EQ(bytesOf(*asset), readWholeFile(entry.path())) << path;
    }
    // The loop shows that nothing on disk is missing; equal counts show that nothing extra is
    // embedded, such as a file since removed from the build.
    EXPECT_EQ(on_disk.size(), allAssets().size());
}

TEST(Assets, EntryPageAnswersTheRootAndIgnoresQueries) {
    const Asset* root = findAsset("/");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->path, "/index.html");
    EXPECT_EQ(root->content_type, "text/html; charset=utf-8");
    // Compares pointers: the query and the fragment must lead to the very same asset.
    EXPECT_EQ(findAsset("/index.html?v=2#haut"), root);
    EXPECT_EQ(findAsset(""), root);
}

TEST(Assets, ContentTypesFollowTheExtension) {
    std::size_t scripts = 0;
    std::size_t style_sheets = 0;
    for (const auto& asset : allAssets()) {
        if (asset.path.ends_with(".js")) {
            ++scripts;
            EXPECT_EQ(asset.content_type, "text/javascript; charset=utf-8") << asset.path;
        }
        // Screens fetched on first use bring their own style sheets.
        if (asset.path.ends_with(".css")) {
            ++style_sheets;
            EXPECT_EQ(asset.content_type, "text/css; charset=utf-8") << asset.path;
        }
        if (asset.path.ends_with(".svg")) {
            EXPECT_EQ(asset.content_type, "image/svg+xml");
        }
        if (asset.path.ends_with(".png")) {
            EXPECT_EQ(asset.content_type, "image/png");
        }
    }
    // Keeps the checks in the loop from passing on an empty list.
    EXPECT_GT(scripts, 1u);
    EXPECT_GT(style_sheets, 1u);
    ASSERT_NE(findAsset("/favicon.ico"), nullptr);
    EXPECT_EQ(findAsset("/favicon.ico")->content_type, "image/x-icon");
}

TEST(Assets, UnknownOrEscapingPathsAreNotFound) {
    // A missing leading slash, a climb to the parent, a folder and a doubled slash all find
    // nothing; only the empty path stands for the root.
    for (const char* path :
         {"/absent.js", "index.html", "/../index.html", "/assets/", "//index.html"}) {
        EXPECT_EQ(findAsset(path), nullptr) << path;
    }
}

}  // namespace
}  // namespace orvane::app

/*
 * Runs downloadAndLaunch from request to launch against a fake transfer, with real files in a
 * temporary folder. A test first sets what the fake delivers (file_content), how the run ends
 * (answer) and, if needed, how the launch ends (launch_answer). It then downloads and looks at the
 * reply, the file on disk and the recorded calls and launches. Together the tests fix the order of
 * the steps: address and digest text, folder, transfer, final address, size and header, digest,
 * launch. A file that fails verification is deleted, but one that only fails to launch is kept.
 */
#include "updates/installer_download.h"

#include <gtest/gtest.h>

#include "updates/fake_transfer.h"
#include "updates/installer_file.h"
#include "updates/update_messages.h"

namespace orvane::updates {
namespace {

using orvane::testing::readWholeFile;
using testing::fakeContext;
using testing::FakeTransfer;
using testing::ran;

// Used both as the requested address and, in SetUp, as the final address curl reports, so by
// default there is no redirection.
constexpr const char* kAddress = "https://www.orvane.app/telechargements/sanctora.deb";

// The ar header takes 68 bytes and the rest is filled with 'x'. A size below 68 would cut into the
// header, so callers stay well above that.
std::string debianPackage(std::size_t size) {
    std::string bytes = "!<arch>\ndebian-binary   1700000000  0     0     100644  4         `\n";
    bytes.resize(size, 'x');
    return bytes;
}

// SHA-256 of debianPackage(2048), computed independently with Python's hashlib.
constexpr const char* kPackageDigest =
    "d110105684e6529e92c48c276b9b1c46022b249616e7400cdfe569e510be57fa";

class InstallerDownload : public ::testing::Test {
  protected:
    // Members are initialised in declaration order: folder and fake must come before context and
    // expected_file, which are built from them.
    orvane::testing::TemporaryFolder folder;
    std::shared_ptr<FakeTransfer> fake = std::make_shared<FakeTransfer>();
    UpdateContext context = fakeContext(fake, folder.path());
    // The default request name is "sanctora"; the ".deb" comes from the Linux naming rule.
    std::filesystem::path expected_file = folder.path() / "ORVANE" / "updates" / "sanctora.deb";

    // Exit code 0 with the final address as output is a successful run; tests for other outcomes
    // replace it before downloading.
    void SetUp() override { fake->answer = ran(0, kAddress); }

    // The digest comes first here because it varies most between tests; the request itself takes
    // address, name, digest.
    Result<nlohmann::json> download(const std::string& digest, const std::string& name = "sanctora",
                                    const std::string& address = kAddress) {
        return downloadAndLaunch(context, {address, name, digest});
    }
};

// The temporary stream is destroyed at the end of its statement, which flushes and closes the file
// before it is read back. The digest comes from readInstallerFacts, not from a separate
// implementation, hence the test against a fixed sum below.
std::string digestOf(const std::string& bytes, const std::filesystem::path& scratch) {
    std::ofstream(scratch, std::ios::binary) << bytes;
    auto facts = readInstallerFacts(scratch);
    std::filesystem::remove(scratch);
    return facts.value().sha256;
}

TEST_F(InstallerDownload, VerifiedPackageIsKeptHandedOverAndAnswered) {
    const auto bytes = debianPackage(2048);
    fake->file_content = bytes;
    const auto digest = digestOf(bytes, folder.path() / "scratch");
    // Upper case with white space around matches the lower-case digest.
    std::string expected = digest;
    for (auto& c : expected) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    auto answer = download("  " + expected + "\n");
    ASSERT_TRUE(answer.ok()) << answer.error();
    // The reply is a JSON value holding text, so the fields appear only after a second parse.
    const auto fields = nlohmann::json::parse(answer.value().get<std::string>());
    EXPECT_EQ(fields["ok"], true);
    EXPECT_EQ(fields["path"], expected_file.string());
    EXPECT_EQ(fields["sha256"], digest);
    EXPECT_EQ(fields["message"], kLinuxInstallers.success_message);
    EXPECT_EQ(readWholeFile(expected_file), bytes);
    EXPECT_EQ(fake->launched, std::vector<std::filesystem::path>{expected_file});
    ASSERT_EQ(fake->calls.size(), 1U);
    const auto& call = fake->calls[0];
    // curl must be told to write to the very path that is later checked and launched: the argument
    // after "-o".
    EXPECT_EQ(*(std::find(call.begin(), call.end(), "-o") + 1), expected_file.string());
    EXPECT_EQ(call.back(), kAddress);
}

TEST_F(InstallerDownload, SumOfTheKnownPackageMatchesSha256sum) {
    // Guards the digest itself against an independent tool's figure.
    EXPECT_EQ(digestOf(debianPackage(2048), folder.path() / "scratch"), kPackageDigest);
}

TEST_F(InstallerDownload, RefusalsBeforeAnyTransfer) {
    // Each row pairs an address and a digest with the expected message. Only one of the two is bad
    // in a row, so the message shows which check refused it.
    const std::pair<std::pair<const char*, std::string>, std::string_view> cases[] = {
        {{"http://www.orvane.app/x.deb", std::string(64, 'a')}, kDownloadRefused},
        {{"https://ailleurs.example/x.deb", std::string(64, 'a')}, kDownloadRefused},
        {{"https://www.orvane.app/x.deb", std::string(63, 'a')}, kExpectedDigestInvalid},
        {{"https://www.orvane.app/x.deb", ""}, kExpectedDigestInvalid},
    };
    for (const auto& [request, message] : cases) {
        auto answer = download(request.second, "x", request.first);
        ASSERT_FALSE(answer.ok());
        EXPECT_EQ(answer.error(), message);
    }
    EXPECT_TRUE(fake->calls.empty());
    // Refused requests must not even create the folder.
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "ORVANE"));
}

// An empty content means the fake has no file to deliver, as when curl stops on an HTTP error.
struct FailureCase {
    const char* what;
    std::optional<std::string> content;
    platform::CapturedRun run;
    std::string_view message;
};

TEST_F(InstallerDownload, EveryDoubtDeletesTheFileAndStartsNothing) {
    const auto good = debianPackage(2048);
    // Curl exits with 18 for a partial file and 22 for an HTTP error under --fail. The redirected
    // row delivers the right bytes, so only the final address can refuse it. The 1023-byte and
    // "MZ" rows do not match kPackageDigest either, yet expect kInstallerInvalid: size and header
    // are judged before the digest. The 2049-byte package passes those and fails on the digest
    // alone.
    const FailureCase cases[] = {
        {"transfer failed half-way", good.substr(0, 700), ran(18, kAddress), kDownloadInterrupted},
        {"HTTP error under --fail", std::nullopt, ran(22, ""), kDownloadInterrupted},
        {"redirected off the sites", good, ran(0, "https://ailleurs.example/x.deb"),
         kRedirectRefused},
        {"1023 bytes", debianPackage(1023), ran(0, kAddress), kInstallerInvalid},
        {"not a Debian package", "MZ" + std::string(4000, 'x'), ran(0, kAddress),
         kInstallerInvalid},
        {"digest mismatch", debianPackage(2049), ran(0, kAddress), kDigestRefused},
    };
    for (const auto& c : cases) {
        fake->file_content = c.content;
        fake->answer = c.run;
        auto answer = download(kPackageDigest);
        ASSERT_FALSE(answer.ok()) << c.what;
        EXPECT_EQ(answer.error(), c.message) << c.what;
        EXPECT_FALSE(std::filesystem::exists(expected_file)) << c.what;
    }
    // The fake is shared by all rows, so one look at the end covers every launch.
    EXPECT_TRUE(fake->launched.empty());
}

TEST_F(InstallerDownload, ExactlyTheMinimumSizePassesTheHeaderTest) {
    // The accepted side of the limit; the 1023-byte row above is the refused side.
    const auto bytes = debianPackage(1024);
    fake->file_content = bytes;
    auto answer = download(digestOf(bytes, folder.path() / "scratch"));
    ASSERT_TRUE(answer.ok()) << answer.error();
}

TEST_F(InstallerDownload, ProgramThatCannotStartIsReported) {
    // A failure here means curl never ran, unlike a run that ends with a non-zero exit code. The
    // system's reason is appended to the message.
    fake->answer = failure("No such file or directory");
    auto answer = download(kPackageDigest);
    ASSERT_FALSE(answer.ok());
    EXPECT_EQ(answer.error(), std::string(kCurlUnavailable) + "No such file or directory");
}

TEST_F(InstallerDownload, UnreachableFolderIsReported) {
    // A regular file occupies the name the folder needs, so the folder cannot be created. The
    // system's wording varies, so only the start of the message is compared.
    std::ofstream(folder.path() / "ORVANE") << "un fichier à la place du dossier";
    auto answer = download(kPackageDigest);
    ASSERT_FALSE(answer.ok());
    EXPECT_TRUE(answer.error().starts_with(kFolderUnreachable)) << answer.error();
    EXPECT_TRUE(fake->calls.empty());
}

TEST_F(InstallerDownload, VerifiedFileStaysWhenTheSystemRefusesIt) {
    const auto bytes = debianPackage(2048);
    fake->file_content = bytes;
    // The launch is refused after every check has passed, so the file stays on disk.
    fake->launch_answer = failure("Permission denied");
    auto answer = download(digestOf(bytes, folder.path() / "scratch"));
    ASSERT_FALSE(answer.ok());
    EXPECT_EQ(answer.error(), std::string(kLaunchFailed) + "Permission denied");
    EXPECT_TRUE(std::filesystem::exists(expected_file));
}

TEST_F(InstallerDownload, WindowsInstallersNeedTheirOwnHeaderAndExtension) {
    // Only the platform rules change; the fake and the folder remain the same.
    context = fakeContext(fake, folder.path(), kWindowsInstallers);
    std::string exe = "MZ" + std::string(2046, '\0');
    fake->file_content = exe;
    auto answer = download(digestOf(exe, folder.path() / "scratch"), "Setup");
    ASSERT_TRUE(answer.ok()) << answer.error();
    const auto fields = nlohmann::json::parse(answer.value().get<std::string>());
    EXPECT_EQ(fields["path"], (folder.path() / "ORVANE" / "updates" / "Setup.exe").string());
    EXPECT_EQ(fields["message"], kWindowsInstallers.success_message);

    // The digest is correct this time, so the Debian header alone causes the refusal. The name is
    // that of the first download, so its Setup.exe must be gone from that path as well.
    fake->file_content = debianPackage(2048);
    answer = download(digestOf(*fake->file_content, folder.path() / "scratch"), "Setup");
    ASSERT_FALSE(answer.ok());
    EXPECT_EQ(answer.error(), kInstallerInvalid);
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "ORVANE" / "updates" / "Setup.exe"));
}

TEST_F(InstallerDownload, WithoutLocalAppDataTheInstallerGoesUnderTheTemporaryFolder) {
    // Every variable but TMPDIR reads as unset, which forces the fallback. It points to the same
    // folder, so expected_file still holds.
    context.environment = [this](const std::string& name) -> std::optional<std::string> {
        if (name == "TMPDIR") return folder.path().string();
        return std::nullopt;
    };
#ifdef _WIN32
    // Windows names its temporary folder from the process's TMP variable.
    const std::wstring saved = _wgetenv(L"TMP") != nullptr ? _wgetenv(L"TMP") : L"";
    // The old value was copied into a string first, because changing the environment can
    // invalidate the pointer _wgetenv returned.
    _wputenv_s(L"TMP", folder.path().c_str());
#endif
    const auto bytes = debianPackage(2048);
    fake->file_content = bytes;
    auto answer = download(digestOf(bytes, folder.path() / "scratch"));
#ifdef _WIN32
    // Restored before the assertions: a failing ASSERT leaves the test at once and would keep TMP
    // pointing at a folder about to be removed.
    _wputenv_s(L"TMP", saved.c_str());
#endif
    ASSERT_TRUE(answer.ok()) << answer.error();
    EXPECT_TRUE(std::filesystem::exists(expected_file));
}

}  // namespace
}  // namespace orvane::updates

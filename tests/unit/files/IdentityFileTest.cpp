#include <openssl/bn.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>

#include "DeviceAgent/SupportView/Project/NorvaneIdentityFile.h"
#include "DeviceAgent/SupportView/Project/NorvaneInterfaces.h"
#include "FilesTest.h"
#include "zel/core/Base64Util.h"

namespace norvane {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing_support::readTvFile;
using testing_support::writeTvFile;

constexpr const char* kDevicePassword = "Dv7#pQ2-xK9mW4zR!";
constexpr const char* kOldPassPhrase = "Old pass phrase 1";
constexpr const char* kKeyFile = "/var/run/temporary/privatekey.pem";
constexpr const char* kInput = "/provision/id.json";
constexpr const char* kOutput = "/provision/new-id.json";

using RsaKey = std::unique_ptr<RSA, decltype(&RSA_free)>;
using Bio = std::unique_ptr<BIO, decltype(&BIO_free_all)>;

// One key for every case of the process; generating it is the slow part.
RSA* testKey() {
    static const RsaKey key = [] {
        RsaKey generated(RSA_new(), &RSA_free);
        std::unique_ptr<BIGNUM, decltype(&BN_free)> exponent(BN_new(), &BN_free);
        BN_set_word(exponent.get(), RSA_F4);
        RSA_generate_key_ex(generated.get(), 1024, exponent.get(), nullptr);
        return generated;
    }();
    return key.get();
}

// The test key as traditional PEM encrypted with AES-256-CBC, base64-wrapped.
std::string wrappedKey(std::string passPhrase) {
    const Bio bio(BIO_new(BIO_s_mem()), &BIO_free_all);
    PEM_write_bio_RSAPrivateKey(bio.get(), testKey(), EVP_aes_256_cbc(),
                                reinterpret_cast<unsigned char*>(passPhrase.data()),
                                static_cast<int>(passPhrase.size()), nullptr, nullptr);
    char* pem = nullptr;
    const long length = BIO_get_mem_data(bio.get(), &pem);
    const std::unique_ptr<char, decltype(&std::free)> text(
        Zel::Core::Base64Util::Encode(std::string(pem, static_cast<size_t>(length))), &std::free);
    return text.get();
}

// The PEM text inside a base64 wrapping, and whether it holds the test key under `passPhrase`.
std::string unwrapped(const std::string& wrapped) {
    size_t length = 0;
    const std::unique_ptr<unsigned char, decltype(&std::free)> pem(
        Zel::Core::Base64Util::Decode(wrapped, length), &std::free);
    return pem ? std::string(reinterpret_cast<const char*>(pem.get()), length) : std::string();
}
bool holdsTheTestKey(const std::string& pem, const std::string& passPhrase) {
    const Bio bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())), &BIO_free_all);
    const RsaKey key(PEM_read_bio_RSAPrivateKey(bio.get(), nullptr, nullptr,
                                                const_cast<char*>(passPhrase.c_str())),
                     &RSA_free);
    ERR_clear_error();
    return key && BN_cmp(RSA_get0_n(key.get()), RSA_get0_n(testKey())) == 0 &&
           BN_cmp(RSA_get0_d(key.get()), RSA_get0_d(testKey())) == 0;
}

std::string identity(const std::string& key, const std::string& password) {
    return R"({"key": ")" + key + R"(", "cert": "CERT", "trust": "TRUST", "password": ")" +
           password + R"(", "value1": "NV55", "value2": "a4:3b"})";
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        lines.push_back(line);
    }
    return lines;
}

class IdentityFile : public FilesTest {
protected:
    void SetUp() override {
        FilesTest::SetUp();
        NvRegisterGetZelPassword([] { return std::string(kDevicePassword); });
        // Stands in for the TV's generator and shows what it was given.
        NvRegisterGenerateZelPassword([](const std::vector<std::string>& parts) {
            return parts.at(0) + " and " + parts.at(1);
        });
        writeTvFile(kInput, identity(wrappedKey(kOldPassPhrase), kOldPassPhrase));
        platform.takeHostLogTexts();
    }
    int32_t rewrite(const char* output = kOutput) {
        return NvCreateNewZelIdJson(hostPath(kInput), hostPath(output), "NV55UX8", "say \"hi\"");
    }
};

TEST_F(IdentityFile, TheKeyMovesToTheDevicePasswordInSevenLines) {
    ASSERT_EQ(rewrite(), 0);
    const std::string text = readTvFile(kOutput);
    const std::vector<std::string> lines = linesOf(text);
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(text.back(), '\n');
    EXPECT_THAT(lines[1], testing::MatchesRegex("\"key\":\"[A-Za-z0-9+/]+=*\","));
    EXPECT_THAT(std::vector<std::string>(lines.begin() + 2, lines.end()),
                ElementsAre("\"cert\":\"CERT\",", "\"trust\":\"TRUST\",", "\"value1\":\"NV55UX8\",",
                            "\"value2\":\"say \"hi\"\"", "}"));
    const std::string pem = unwrapped(lines[1].substr(7, lines[1].size() - 9));
    EXPECT_THAT(pem, testing::StartsWith("-----BEGIN RSA PRIVATE KEY-----\n"
                                         "Proc-Type: 4,ENCRYPTED\nDEK-Info: AES-256-CBC,"));
    EXPECT_TRUE(holdsTheTestKey(pem, kDevicePassword));
    EXPECT_FALSE(holdsTheTestKey(pem, kOldPassPhrase));
    EXPECT_FALSE(fs::exists(hostPath(kKeyFile)));
    const std::vector<zelsim::LogLine> log = zelsim::takeLogLines();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].text, "PEM_write_bio_RSAPrivateKey");
    EXPECT_EQ(log[0].severity, 7) << "a detail";
}

TEST_F(IdentityFile, AnEmptyPasswordIsGeneratedAndTheInputMayBeReplaced) {
    writeTvFile(kInput, identity(wrappedKey("NV55 and a4:3b"), ""));
    ASSERT_EQ(rewrite(kInput), 0);
    const std::vector<std::string> lines = linesOf(readTvFile(kInput));
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_TRUE(
        holdsTheTestKey(unwrapped(lines[1].substr(7, lines[1].size() - 9)), kDevicePassword));
}

TEST_F(IdentityFile, TheTemporaryKeyIsOwnerOnlyAlsoInAStaleFile) {
    // A second name for a stale key file shows what the rewrite put into it.
    writeTvFile(kKeyFile, "stale");
    chmod(hostPath(kKeyFile).c_str(), 0644);
    fs::create_hard_link(hostPath(kKeyFile), hostPath("/seen.pem"));
    ASSERT_EQ(rewrite(), 0);
    struct stat seen {};
    ASSERT_EQ(stat(hostPath("/seen.pem").c_str(), &seen), 0);
    EXPECT_EQ(seen.st_mode & 0777, 0600u);
    EXPECT_TRUE(holdsTheTestKey(readTvFile("/seen.pem"), kDevicePassword));
}

TEST_F(IdentityFile, FailuresAreLoggedAndLeaveTheOutputAsItWas) {
    const std::string wrapped = wrappedKey(kOldPassPhrase);
    const std::string missingKeyFile = "pri_keyfile: " + hostPath(kKeyFile) + " not exist.";
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
        {R"({"key": ")" + wrapped + "\",", {"strOldkey is empty."}},
        {identity("", kOldPassPhrase), {"strOldkey is empty."}},
        {identity("%%", kOldPassPhrase), {"bio is NULL"}},
        {identity(wrapped, "wrong pass phrase"), {"rsa is NULL.", missingKeyFile}},
        {identity(wrapped, ""), {"rsa is NULL.", missingKeyFile}},
    };
    writeTvFile(kOutput, "previous identity");
    for (const auto& [document, logged] : cases) {
        writeTvFile(kInput, document);
        EXPECT_EQ(rewrite(), -1) << document;
        EXPECT_EQ(platform.takeHostLogTexts(), logged) << document;
    }
    fs::remove(hostPath(kInput));
    EXPECT_EQ(rewrite(), -1);
    const std::vector<zelsim::LogLine> log = zelsim::takeLogLines();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].text, "Can not find the original id.json file.");
    EXPECT_EQ(log[0].severity, 2);
    EXPECT_EQ(log[0].function, "NvCreateNewZelIdJson");
    EXPECT_EQ(log[0].sourceUnit, "src/DeviceAgent/SupportView/Project/NorvaneInterfaces");
    EXPECT_EQ(readTvFile(kOutput), "previous identity");
}

TEST_F(IdentityFile, AnOutputThatCannotBeReplacedStaysAndLeavesNoTemporaryFile) {
    EXPECT_EQ(rewrite("/missing/id.json"), -1);
    EXPECT_EQ(platform.takeHostLogTexts().back(), hostPath("/missing/id.json") + ", fp is NULL.");

    fs::create_directories(hostPath("/provision/taken/inside"));
    EXPECT_EQ(rewrite("/provision/taken"), -1);
    EXPECT_EQ(platform.takeHostLogTexts().back(), hostPath("/provision/taken") + ", write failed.");
    EXPECT_TRUE(fs::exists(hostPath("/provision/taken/inside")));
    EXPECT_FALSE(fs::exists(hostPath("/provision/taken.tmp")));
    EXPECT_FALSE(fs::exists(hostPath(kKeyFile)));
}

}  // namespace
}  // namespace norvane

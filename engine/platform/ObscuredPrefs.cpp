#include "engine/platform/ObscuredPrefs.h"

#include <sodium.h>

#include <cstdlib>
#include <memory>

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/DataFolder.h"

namespace zen {

namespace {

// File layout: magic, nonce, ciphertext with its tag. The magic is also the associated data,
// so a file of another format or version never authenticates.
constexpr std::string_view kMagic = "ZOP1";
constexpr size_t kNonce = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
constexpr size_t kTag = crypto_aead_xchacha20poly1305_ietf_ABYTES;
static_assert(crypto_aead_xchacha20poly1305_ietf_KEYBYTES == 32);

std::unique_ptr<ObscuredPrefs>& Shared() {
  static std::unique_ptr<ObscuredPrefs> store;
  return store;
}

std::filesystem::path Prepared(const std::filesystem::path& folder) {
  if (sodium_init() < 0) {
    // Only fails without a usable random source; nothing can be enciphered then.
    Log::Line("libsodium could not start; no random source");
    std::abort();
  }
  std::filesystem::create_directories(folder);
  return folder / ObscuredPrefs::kFileName;
}

const unsigned char* Bytes(std::string_view s) {
  return reinterpret_cast<const unsigned char*>(s.data());
}

}  // namespace

ObscuredPrefs::ObscuredPrefs(const std::filesystem::path& folder) : PrefsStore(Prepared(folder)) {
  LoadOrCreateKey(folder);
  Reload();
}

ObscuredPrefs::~ObscuredPrefs() {
  sodium_memzero(key_.data(), key_.size());
}

void ObscuredPrefs::LoadOrCreateKey(const std::filesystem::path& folder) {
  const std::filesystem::path keyFile = folder / kKeyFileName;
  bool damaged = false;
  for (const auto& path : {keyFile, AtomicFile::BackupOf(keyFile)}) {
    std::string error;
    auto bytes = AtomicFile::Read(path, error);
    if (bytes && bytes->size() == key_.size()) {
      std::copy(bytes->begin(), bytes->end(), key_.begin());
      if (path != keyFile) AtomicFile::Write(keyFile, *bytes, error);  // put it back
      return;
    }
    if (bytes || !error.empty()) damaged = true;
  }
  if (damaged) {
    Log::Line(std::string(kKeyFileName) +
              " is damaged; a new key is made and older obscured values cannot be read");
  }
  randombytes_buf(key_.data(), key_.size());
  std::string error;
  if (!AtomicFile::Write(keyFile,
                         std::string_view(reinterpret_cast<const char*>(key_.data()), key_.size()),
                         error, 0600)) {
    Log::Line("Could not save " + std::string(kKeyFileName) + ": " + error);
  }
}

std::string ObscuredPrefs::Encode(const std::string& json) const {
  std::string out(kMagic.size() + kNonce + json.size() + kTag, '\0');
  auto* dst = reinterpret_cast<unsigned char*>(out.data());
  std::copy(kMagic.begin(), kMagic.end(), out.begin());
  unsigned char* nonce = dst + kMagic.size();
  randombytes_buf(nonce, kNonce);
  unsigned long long written = 0;
  crypto_aead_xchacha20poly1305_ietf_encrypt(nonce + kNonce, &written, Bytes(json), json.size(),
                                             Bytes(kMagic), kMagic.size(), nullptr, nonce,
                                             key_.data());
  out.resize(kMagic.size() + kNonce + written);
  return out;
}

std::optional<std::string> ObscuredPrefs::Decode(const std::string& bytes,
                                                 std::string& reason) const {
  if (bytes.size() < kMagic.size() + kNonce + kTag ||
      std::string_view(bytes).substr(0, kMagic.size()) != kMagic) {
    reason = "not an obscured store";
    return std::nullopt;
  }
  const unsigned char* nonce = Bytes(bytes) + kMagic.size();
  const unsigned char* cipher = nonce + kNonce;
  const size_t cipherLen = bytes.size() - kMagic.size() - kNonce;
  std::string text(cipherLen - kTag, '\0');
  unsigned long long textLen = 0;
  if (crypto_aead_xchacha20poly1305_ietf_decrypt(
          reinterpret_cast<unsigned char*>(text.data()), &textLen, nullptr, cipher, cipherLen,
          Bytes(kMagic), kMagic.size(), nonce, key_.data()) != 0) {
    reason = "failed authentication";
    return std::nullopt;
  }
  text.resize(textLen);
  return text;
}

ObscuredPrefs& ObscuredPrefs::Get() {
  if (!Shared()) Shared() = std::make_unique<ObscuredPrefs>(DataFolder::Path());
  return *Shared();
}

void ObscuredPrefs::Reopen() {
  Shared().reset();
}

}  // namespace zen

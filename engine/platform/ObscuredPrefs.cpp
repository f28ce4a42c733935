#include "engine/platform/ObscuredPrefs.h"

#include <sodium.h>

#include <algorithm>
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

std::unique_ptr<ObscuredPrefs>& SharedObscured() {
  static std::unique_ptr<ObscuredPrefs> store;
  return store;
}

void StartSodium() {
  if (sodium_init() < 0) {
    // Only fails without a usable random source; nothing can be enciphered then.
    Log::Line("libsodium could not start; no random source");
    std::abort();
  }
}

std::filesystem::path SodiumReadyFile(const std::filesystem::path& folder,
                                      PrefsStore::Access access) {
  StartSodium();
  return ObscuredPrefs::FileIn(folder, ObscuredPrefs::kFileName, access);
}

const unsigned char* Bytes(std::string_view s) {
  return reinterpret_cast<const unsigned char*>(s.data());
}

}  // namespace

ObscuredPrefs::ObscuredPrefs(const std::filesystem::path& folder, Access access)
    : PrefsStore(SodiumReadyFile(folder, access), access), keyFile_(folder / kKeyFileName) {
  Reload();
}

void ObscuredPrefs::BeginReload() {
  for (Key& k : candidates_) sodium_memzero(k.data(), k.size());
  candidates_.clear();
  mainKey_.reset();
  backupKey_.reset();
  haveKey_ = keyOnDisk_ = false;
  keyProblem_.clear();
  keyUnreadable_.clear();
  mainKeyState_.clear();
  ReadKeys();
}

void ObscuredPrefs::EndReload() {
  if (haveKey_ && mainKey_ != key_) {
    // Only the key's copy opened the store: say so, naming the files and never the key.
    const std::string state =
        mainKeyState_.empty() ? (mainKey_ ? "holds another key" : "is missing") : mainKeyState_;
    Log::Line(std::string(kKeyFileName) + " " + state + "; the store opened under its copy " +
              AtomicFile::BackupOf(keyFile_).filename().string());
  }
  if (haveKey_ && !keyOnDisk_ && GetAccess() == Access::ReadWrite) {
    // The store opened under a key that one of the key files lacks: put it back now, as the
    // store itself is put back from its copy.
    std::string error;
    if (!PrepareWrite(error))
      Log::Line("Could not save " + std::string(kKeyFileName) + ": " + error);
  }
  if (!haveKey_ && keyUnreadable_.empty()) {
    // Nothing opened under a key on disk (first start, or what was there is set aside): the
    // key on disk if there is one, else a new one, written before the first save.
    Key fresh;
    if (candidates_.empty())
      randombytes_buf(fresh.data(), fresh.size());
    else
      fresh = candidates_.front();
    UseKey(fresh);
    sodium_memzero(fresh.data(), fresh.size());
  }
}

ObscuredPrefs::~ObscuredPrefs() {
  sodium_memzero(key_.data(), key_.size());
  for (Key& k : candidates_) sodium_memzero(k.data(), k.size());
  if (mainKey_) sodium_memzero(mainKey_->data(), mainKey_->size());
  if (backupKey_) sodium_memzero(backupKey_->data(), backupKey_->size());
}

void ObscuredPrefs::ReadKeys() {
  bool damaged = false;
  std::string unreadable;
  for (const auto& path : {keyFile_, AtomicFile::BackupOf(keyFile_)}) {
    std::string error;
    auto bytes = AtomicFile::Read(path, error, 4096);
    std::optional<Key>& slot = path == keyFile_ ? mainKey_ : backupKey_;
    if (bytes && bytes->size() == sizeof(Key)) {
      Key k;
      std::copy(bytes->begin(), bytes->end(), k.begin());
      sodium_memzero(bytes->data(), bytes->size());
      slot = k;
      if (std::find(candidates_.begin(), candidates_.end(), k) == candidates_.end())
        candidates_.push_back(k);
    } else if (bytes) {
      damaged = true;
      if (path == keyFile_) mainKeyState_ = "is damaged";
    } else if (!error.empty()) {
      if (unreadable.empty()) unreadable = error;
      if (path == keyFile_) mainKeyState_ = "cannot be read (" + error + ")";
    }
  }
  if (!candidates_.empty()) return;  // an unreadable or damaged copy is only one to put back
  if (!unreadable.empty())
    keyUnreadable_ = unreadable;
  else
    keyProblem_ = damaged ? "the key is damaged" : "the key is missing";
}

void ObscuredPrefs::UseKey(const Key& key) const {
  key_ = key;
  haveKey_ = true;
  keyOnDisk_ = mainKey_ == key && backupKey_ == key;
}

bool ObscuredPrefs::PrepareWrite(std::string& error) {
  if (keyOnDisk_) return true;
  if (!AtomicFile::Write(keyFile_,
                         std::string_view(reinterpret_cast<const char*>(key_.data()), key_.size()),
                         error, 0600))
    return false;
  mainKey_ = backupKey_ = key_;
  keyOnDisk_ = true;
  return true;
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
  if (candidates_.empty()) {
    reason = keyProblem_ + ", so it cannot be authenticated";
    return std::nullopt;
  }
  const unsigned char* nonce = Bytes(bytes) + kMagic.size();
  const unsigned char* cipher = nonce + kNonce;
  const size_t cipherLen = bytes.size() - kMagic.size() - kNonce;
  std::string text(cipherLen - kTag, '\0');
  for (size_t i = 0; i < candidates_.size(); ++i) {
    unsigned long long textLen = 0;
    if (crypto_aead_xchacha20poly1305_ietf_decrypt(
            reinterpret_cast<unsigned char*>(text.data()), &textLen, nullptr, cipher, cipherLen,
            Bytes(kMagic), kMagic.size(), nonce, candidates_[i].data()) == 0) {
      text.resize(textLen);
      UseKey(candidates_[i]);
      return text;
    }
  }
  reason = candidates_.size() > 1 ? "failed authentication under both copies of the key"
                                  : "failed authentication";
  return std::nullopt;
}

ObscuredPrefs& ObscuredPrefs::Get() {
  if (!SharedObscured()) SharedObscured() = std::make_unique<ObscuredPrefs>(DataFolder::Resolve());
  return *SharedObscured();
}

void ObscuredPrefs::Reopen() {
  SharedObscured().reset();
}

}  // namespace zen

// The store files and the key file as they lie on disk. Whatever is found, opening never
// crashes; a store that reads takes a new value and gives it back after a restart; one that
// could not be read changes nothing on disk.
//
// Input: a mode byte, then part A and part B (each a 16-bit length and its bytes), then the
// rest, part C.
//   mode 0: A and B are the plain store and its copy;
//   mode 1: A and B are the enciphered store and its copy, as raw bytes under a known key;
//   mode 2: A and B are the enciphered store's text and its copy's, enciphered here;
//   mode 3: A and B are the key file and its copy; C is the store's text, enciphered under
//           the known key.
#include <sodium.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/platform/ObscuredPrefs.h"
#include "engine/platform/PlainPrefs.h"

namespace {

namespace fs = std::filesystem;
const std::string kKey(32, '\x11');

fs::path Folder() {
  static const fs::path dir = [] {
    fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    fs::path d = base / ("zentoro-store-fuzz-" + std::to_string(::getpid()));
    return d;
  }();
  return dir;
}

void Put(const fs::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

// The store's file layout: magic, nonce, then the text enciphered with the magic as
// associated data.
std::string Encipher(const std::string& text) {
  const std::string magic = "ZOP1";
  unsigned char nonce[crypto_aead_xchacha20poly1305_ietf_NPUBBYTES] = {7};
  std::string out = magic + std::string(reinterpret_cast<char*>(nonce), sizeof nonce);
  std::string cipher(text.size() + crypto_aead_xchacha20poly1305_ietf_ABYTES, '\0');
  unsigned long long n = 0;
  crypto_aead_xchacha20poly1305_ietf_encrypt(
      reinterpret_cast<unsigned char*>(cipher.data()), &n,
      reinterpret_cast<const unsigned char*>(text.data()), text.size(),
      reinterpret_cast<const unsigned char*>(magic.data()), magic.size(), nullptr, nonce,
      reinterpret_cast<const unsigned char*>(kKey.data()));
  cipher.resize(n);
  return out + cipher;
}

std::map<std::string, std::string> Snapshot() {
  std::map<std::string, std::string> out;
  for (const auto& e : fs::directory_iterator(Folder())) {
    std::ifstream in(e.path(), std::ios::binary);
    out[e.path().filename()] =
        std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return out;
}

bool Part(const uint8_t*& data, size_t& size, std::string& out) {
  if (size < 2) return false;
  const size_t n = std::min<size_t>(size - 2, data[0] | data[1] << 8);
  out.assign(reinterpret_cast<const char*>(data + 2), n);
  data += 2 + n;
  size -= 2 + n;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    zen::Log::SetEcho(false);
    return sodium_init() >= 0;
  }();
  if (!ready || size < 1) return 0;
  const int mode = data[0] % 4;
  ++data;
  --size;
  std::string a, b;
  if (!Part(data, size, a) || !Part(data, size, b)) return 0;
  const std::string c(reinterpret_cast<const char*>(data), size);

  std::error_code ec;
  fs::remove_all(Folder(), ec);
  fs::create_directories(Folder());
  const bool plain = mode == 0;
  const fs::path store = Folder() / (plain ? zen::PlainPrefs::kFileName : zen::ObscuredPrefs::kFileName);
  const fs::path key = Folder() / zen::ObscuredPrefs::kKeyFileName;
  auto putCopies = [&](const fs::path& file, const std::string& main, const std::string& copy) {
    if (!main.empty()) Put(file, main);
    if (!copy.empty()) Put(file.string() + ".bak", copy);
  };
  switch (mode) {
    case 0:
      putCopies(store, a, b);
      break;
    case 1:
      Put(key, kKey);
      putCopies(store, a, b);
      break;
    case 2:
      Put(key, kKey);
      putCopies(store, Encipher(a), Encipher(b));
      break;
    default:
      putCopies(key, a, b);
      putCopies(store, Encipher(c), Encipher(c));
      break;
  }

  zen::Log::Clear();
  auto open = [&](zen::PrefsStore::Access access) -> std::unique_ptr<zen::PrefsStore> {
    if (plain) return std::make_unique<zen::PlainPrefs>(Folder(), access);
    return std::make_unique<zen::ObscuredPrefs>(Folder(), access);
  };
  {
    const auto before = Snapshot();
    auto readOnly = open(zen::PrefsStore::Access::ReadOnly);
    if (Snapshot() != before) std::abort();  // reading changes nothing on disk
  }
  auto s = open(zen::PrefsStore::Access::ReadWrite);
  const auto opened = Snapshot();
  s->SetString("fuzz-check", "value");
  if (s->Writable()) {
    if (!s->LastSaveSucceeded()) std::abort();
    auto again = open(zen::PrefsStore::Access::ReadOnly);
    if (again->GetString("fuzz-check") != "value") std::abort();
  } else if (Snapshot() != opened) {
    std::abort();  // an unreadable store is never saved over
  }
  return 0;
}

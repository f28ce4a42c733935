/*
 * Offer content in JSON becomes a list of thresholds and a list of offers, and a number drawn by
 * the caller is then matched to an offer's index. Parsing is all or nothing: the first wrong part
 * sets `error` and gives no bucket, while a missing or null list is simply empty. A parsed bucket
 * has at least as many offers as thresholds, so an index from IndexFor is valid in Offers.
 */
#include "game/services/HouseAdBucket.h"

#include <cctype>

#include <nlohmann/json.hpp>

namespace zentoro {

namespace {

using OfferJson = nlohmann::json;

bool SameName(const std::string& a, const char* b) {
  size_t i = 0;
  // The casts matter: std::tolower is undefined for a negative char, which a byte of a non-ASCII
  // key can be.
  for (; i < a.size() && b[i]; ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  // Both names must end together: "Offer" against "Offers" stops after five letters with an "s"
  // left, and does not match.
  return i == a.size() && !b[i];
}

// The member of `object` named `name` in any letter case (the last one wins), or null.
const OfferJson* MemberAnyCase(const OfferJson& object, const char* name) {
  // This json type keeps its members sorted by key, so the last one is the last in that order, not
  // in the text: of "Title" and "title", "title" wins wherever it stands.
  const OfferJson* found = nullptr;
  for (auto it = object.begin(); it != object.end(); ++it)
    if (SameName(it.key(), name)) found = &it.value();
  return found;
}

// False means a wrong type only. A missing or null member returns true and leaves `out` unset, so
// the caller can tell it from an empty string.
bool ReadString(const OfferJson& offer, const char* name, std::optional<std::string>& out,
                std::string& error) {
  const OfferJson* v = MemberAnyCase(offer, name);
  if (!v || v->is_null()) return true;
  if (!v->is_string()) {
    error = std::string("\"") + name + "\" of an offer is not a string";
    return false;
  }
  out = v->get<std::string>();
  return true;
}

}  // namespace

std::optional<HouseAdBucket> HouseAdBucket::Parse(const std::string& text, std::string& error) {
  OfferJson root = OfferJson::parse(text, nullptr, false);
  if (root.is_discarded()) {
    error = "not valid JSON";
    return std::nullopt;
  }
  if (!root.is_object()) {
    error = "not a JSON object";
    return std::nullopt;
  }
  HouseAdBucket bucket;
  if (const OfferJson* p = MemberAnyCase(root, "Percentage"); p && !p->is_null()) {
    if (!p->is_array()) {
      error = "\"Percentage\" is not an array";
      return std::nullopt;
    }
    for (const OfferJson& v : *p) {
      if (!v.is_number()) {
        error = "\"Percentage\" holds something that is not a number";
        return std::nullopt;
      }
      // A share of the draws: beyond [0, 1] it is a typo, and beyond a float's range the
      // conversion itself has no defined result.
      const double share = v.get<double>();
      // A 25 is refused here with its value in the message, while 0.25 passes; both ends, 0 and 1,
      // are allowed.
      if (!(share >= 0.0 && share <= 1.0)) {
        error = "\"Percentage\" holds " + v.dump() + ", not a share from 0 to 1";
        return std::nullopt;
      }
      bucket.Percentage.push_back(static_cast<float>(share));
    }
  }
  if (const OfferJson* o = MemberAnyCase(root, "Offers"); o && !o->is_null()) {
    if (!o->is_array()) {
      error = "\"Offers\" is not an array";
      return std::nullopt;
    }
    for (const OfferJson& v : *o) {
      if (!v.is_object()) {
        error = "\"Offers\" holds something that is not an object";
        return std::nullopt;
      }
      HouseAdItem item;
      // The checks stop at the first bad member, so `error` names that one.
      if (!ReadString(v, "Title", item.title, error) ||
          !ReadString(v, "VideoUrl", item.videoUrl, error) ||
          !ReadString(v, "OSUrl", item.osUrl, error) ||
          !ReadString(v, "DroidUrl", item.droidUrl, error))
        return std::nullopt;
      bucket.Offers.push_back(std::move(item));
    }
  }
  // Offers beyond the last threshold are accepted, but IndexFor never returns them.
  if (bucket.Offers.size() < bucket.Percentage.size()) {
    error = std::to_string(bucket.Percentage.size()) + " thresholds but only " +
            std::to_string(bucket.Offers.size()) + " offers";
    return std::nullopt;
  }
  return bucket;
}

// Thresholds are running upper bounds, and the first one not below `r` wins. With 0.2, 0.5 and
// 1.0, a draw of 0.2 gives index 0, 0.35 gives 1 and 0.9 gives 2, so the shares are 0.2, 0.3 and
// 0.5. They need to rise: after a 0.5, a 0.2 is never reached. A draw above the last threshold, or
// an empty list, gives no offer.
std::optional<size_t> HouseAdBucket::IndexFor(float r) const {
  for (size_t i = 0; i < Percentage.size(); ++i)
    if (r <= Percentage[i]) return i;
  return std::nullopt;
}

}  // namespace zentoro

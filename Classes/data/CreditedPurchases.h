// The purchases the host has credited, by the id its store gave each one. A phone's store
// delivers a purchase again until the host acknowledges it (after a crash, a lost
// acknowledgement), so the host names each credit with its purchase id and an id found
// here is not credited a second time.
//
// Each id is a settled record of kind "purchase" in the profile's journal, with the amount
// it credited ({"id": ..., "coins": N} or "gems"), written in the credit's own transaction:
// the balance never holds a purchase whose id the profile lacks, nor the other way round.
// The newest kKept stay. That bounds the profile, and it is safe: a store delivers again
// only purchases the host has not acknowledged, and the host acknowledges each as soon as
// its credit is answered, so a delivery that comes again is one of the last few purchases,
// never one with hundreds of newer purchases after it.
#pragma once

#include <string_view>

class CreditedPurchases {
public:
    /// The journal kind of a credited purchase.
    static constexpr const char* kKind = "purchase";
    /// How many credited ids the profile keeps: years of a heavy buyer's purchases.
    static constexpr int kKept = 500;
    /// The longest purchase id: room for a store's order number or its purchase token.
    static constexpr size_t kLongestId = 256;

    /// True when `id` can name a purchase: 1 to kLongestId characters, each an ASCII letter,
    /// a digit or one of ". _ - : + / =" (order numbers, UUIDs, base64 tokens).
    static bool isValidId(std::string_view id);
    /// True when the purchase `id` was credited (one of the newest kKept).
    static bool wasCredited(std::string_view id);
    /// Keeps `id` as credited with `amount` of `member` ("coins" or "gems"). Call inside the
    /// transaction that credits it.
    static void remember(std::string_view id, const char* member, int amount);
};

// Insertion-ordered dictionary from lower-case key to tagged value.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/value.h"

namespace kolibra {

// A key as the stores hold it: the same texts recur in every line of an invoice, so each is
// kept once for the process.
struct TStoreKey {
  std::string text;
  size_t hash;
  uint32_t id;  // its place in the pool: 0, 1, 2, ... in the order the keys were first seen
};
const TStoreKey* InternKey(std::string_view text, size_t hash);
// The interned key of the text, or null when no store has ever held it.
const TStoreKey* FindInternedKey(std::string_view text);
size_t HashKey(std::string_view text);
// The pool of keys only grows: how many it holds, and whether one of those interned at
// positions [first, end) ends with suffix. No store holds a key that is not in the pool.
size_t InternedKeyCount();
bool AnyInternedKeyEndsWith(std::string_view suffix, size_t first, size_t end);
// Hands the keys interned at positions [first, end) to visit, in pool order.
void VisitInternedKeys(size_t first, size_t end,
                       const std::function<void(const TStoreKey&)>& visit);

// Counts every change of any store; what was worked out from stores at one count still holds
// while the count is the same.
uint64_t StoreChangeCount();

class TValueStore {
 public:
  struct Entry {
    Entry(const TStoreKey* key, TValue v) : k(key), value(std::move(v)) {}
    const TStoreKey* k;
    TValue value;
    const std::string& key() const { return k->text; }
  };

  TValueStore() = default;
  TValueStore(const TValueStore&) = delete;
  TValueStore& operator=(const TValueStore&) = delete;

  // Keys are given already in their stored (lower-case) form.
  const TValue* Find(std::string_view key) const { return Find(key, HashKey(key)); }
  const TValue* Find(std::string_view key, size_t hash) const;
  // The same for an interned key: no text is compared.
  const TValue* Find(const TStoreKey* key) const;
  bool Contains(std::string_view key) const { return Find(key) != nullptr; }
  // Inserts at the end, or overwrites in place (the position is kept).
  void Put(std::string_view key, TValue value);
  void Put(const TStoreKey* key, TValue value);
  // Inserts only when the key is new; returns whether it did.
  bool Add(std::string_view key, TValue value) { return Add(key, HashKey(key), std::move(value)); }
  bool Add(std::string_view key, size_t hash, TValue value);
  bool Add(const TStoreKey* key, TValue value);
  // Add for a key the caller has just found missing: no second search.
  void AddNew(const TStoreKey* key, TValue value) { Insert(key, std::move(value)); }
  // The same for a value that is listed with the store's values but is not the node's own
  // (a root's record of an element further down): lookups pass over it, and a later Put of the
  // key makes the value an own one.
  void AddListed(const TStoreKey* key, TValue value);
  // Whether the entry at position i is such a value.
  bool IsListed(size_t i) const {
    return listed_ && std::binary_search(listed_->begin(), listed_->end(), i);
  }
  // Find and FindSuffix for lookups: values that are only listed are not found.
  const TValue* FindOwn(const TStoreKey* key) const;
  const TValue* FindSuffixOwn(std::string_view suffix) const;

  // Makes room for n entries.
  void Reserve(size_t n);
  // Asks the processor to fetch, ahead of a search, the first cache line of the entries and one
  // of the hash slots (where a search lands is not known yet; a small table has few lines).
  void Prefetch() const {
    if (!entries_.empty()) __builtin_prefetch(entries_.data());
    if (!slots_.empty()) __builtin_prefetch(slots_.data() + slots_.size() / 2);
  }

  // The value of the first key, in insertion order, that ends with suffix.
  const TValue* FindSuffix(std::string_view suffix) const;

  size_t size() const { return entries_.size(); }
  // The positions of the entries that hold a node or a node list, in entry order.
  const std::vector<uint32_t>& Nested() const { return nested_; }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }

 private:
  static constexpr size_t kLinearLimit = 8;
  static constexpr size_t kSuffixLinearLimit = 24;

  int64_t IndexOf(std::string_view key, size_t hash) const;
  int64_t IndexOf(const TStoreKey* key) const;
  void Overwrite(uint32_t at, TValue value);
  void Insert(std::string_view key, size_t hash, TValue value) {
    Insert(InternKey(key, hash), std::move(value));
  }
  void Insert(const TStoreKey* key, TValue value);
  void Rehash(size_t capacity);
  void IndexSuffixes(uint32_t entry) const;

  std::vector<Entry> entries_;
  // Open addressing: the entry index + 1 (0 = free) in the low half, the high half of the key's
  // hash in the high half, so that a search reads an entry only where the hashes agree.
  std::vector<uint64_t> slots_;
  static uint64_t Slot(size_t entry, size_t hash) {
    return (static_cast<uint64_t>(hash >> 32) << 32) | static_cast<uint32_t>(entry + 1);
  }
  static uint32_t SlotEntry(uint64_t slot) { return static_cast<uint32_t>(slot); }
  static bool SlotHashIs(uint64_t slot, size_t hash) {
    return (slot >> 32) == static_cast<uint64_t>(hash >> 32);
  }
  std::vector<uint32_t> nested_;

  // Built on the first suffix search of a big store, then kept up to date; few stores ever
  // have one, so it lives apart.
  struct SuffixSlot {
    size_t hash;
    uint32_t entry;  // entry index + 1, 0 = free
    uint32_t offset;
  };
  struct SuffixIndex {
    std::vector<SuffixSlot> table;  // (Qt's headers take the word "slots")
    size_t count = 0;
  };
  mutable std::unique_ptr<SuffixIndex> suffix_;
  // The positions of the entries added by AddListed, ascending; only roots have any.
  std::unique_ptr<std::vector<uint32_t>> listed_;
};

}  // namespace kolibra

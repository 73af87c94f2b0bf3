/*
 * Interns store keys in one pool for the whole process and implements TValueStore, a map that
 * keeps entries in insertion order in a vector. InternKey hands out one TStoreKey per distinct
 * text, so stores can compare keys by pointer; a cache per thread sits in front of the locked
 * pool. A store searches its entries linearly until it passes kLinearLimit or room is reserved,
 * and from then on through an open-addressing slot table kept at most half full. Suffix lookups
 * scan in order for small stores; for big ones they build an index of the suffixes that start at
 * '_', created on first need. Each Insert and Overwrite bumps a global change counter.
 */
#include "model/value_store.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace kolibra {

namespace {
// Keys are hashed only here; HashKey exposes the same function, so the hashes callers pass to
// Find, Add and InternKey match the stored ones.
size_t hash_of(std::string_view s) {
  return std::hash<std::string_view>{}(s);
}
}  // namespace

size_t HashKey(std::string_view text) {
  return hash_of(text);
}

namespace {

// byText maps a view of each key's own text to the key; the view stays valid because each
// TStoreKey sits behind a unique_ptr that is never removed. inOrder lists the keys by id, and
// count mirrors its size so that InternedKeyCount can read it without the lock.
struct TKeyPool {
  std::unordered_map<std::string_view, std::unique_ptr<TStoreKey>> byText;
  std::vector<const TStoreKey*> inOrder;
  std::mutex lock;
  std::atomic<size_t> count{0};
};

// Constructed on the first call; the language makes that initialization thread-safe.
TKeyPool& Pool() {
  static TKeyPool pool;
  return pool;
}

const TStoreKey* InternKeyShared(std::string_view text, size_t hash) {
  TKeyPool& pool = Pool();
  std::lock_guard<std::mutex> guard(pool.lock);
  auto it = pool.byText.find(text);
  if (it != pool.byText.end()) return it->second.get();
  // The id is the pool size before the push, so ids run 0, 1, 2, ... and equal the key's index in
  // inOrder.
  auto key = std::make_unique<TStoreKey>(
      TStoreKey{std::string(text), hash, static_cast<uint32_t>(pool.inOrder.size())});
  const TStoreKey* result = key.get();
  pool.byText.emplace(std::string_view(result->text), std::move(key));
  pool.inOrder.push_back(result);
  // Stored after the push, so the count never exceeds the keys already in inOrder.
  pool.count.store(pool.inOrder.size(), std::memory_order_release);
  return result;
}

}  // namespace

const TStoreKey* InternKey(std::string_view text, size_t hash) {
  // A small cache per thread answers the keys that recur in every line without the lock.
  thread_local std::array<const TStoreKey*, 1024> recent{};
  // The table size is a power of two, so hash & 1023 picks the slot; a slot that holds another key
  // fails the hash and text check.
  const TStoreKey*& slot = recent[hash & (recent.size() - 1)];
  if (slot && slot->hash == hash && slot->text == text) return slot;
  // On a miss the slot is replaced; the pool returns the existing key when the text is known, so
  // this never creates a duplicate.
  slot = InternKeyShared(text, hash);
  return slot;
}

const TStoreKey* FindInternedKey(std::string_view text) {
  TKeyPool& pool = Pool();
  std::lock_guard<std::mutex> guard(pool.lock);
  auto it = pool.byText.find(text);
  return it == pool.byText.end() ? nullptr : it->second.get();
}

size_t InternedKeyCount() {
  return Pool().count.load(std::memory_order_acquire);
}

// The range is clamped to the pool size; when first is at or beyond end, the result is false.
bool AnyInternedKeyEndsWith(std::string_view suffix, size_t first, size_t end) {
  TKeyPool& pool = Pool();
  std::lock_guard<std::mutex> guard(pool.lock);
  end = std::min(end, pool.inOrder.size());
  for (size_t i = first; i < end; ++i) {
    const std::string& k = pool.inOrder[i]->text;
    if (k.size() >= suffix.size() && std::string_view(k).substr(k.size() - suffix.size()) == suffix)
      return true;
  }
  return false;
}

// visit runs while the pool mutex is held, so it must not call anything that takes the pool lock.
void VisitInternedKeys(size_t first, size_t end,
                       const std::function<void(const TStoreKey&)>& visit) {
  TKeyPool& pool = Pool();
  std::lock_guard<std::mutex> guard(pool.lock);
  end = std::min(end, pool.inOrder.size());
  for (size_t i = first; i < end; ++i) visit(*pool.inOrder[i]);
}

namespace {
// Relaxed increments: the counter only signals that something changed and orders no other memory.
std::atomic<uint64_t> changes{0};

bool IsNested(const TValue& v) {
  return v.IsNode() || v.IsNodeList();
}
}  // namespace

uint64_t StoreChangeCount() {
  return changes.load(std::memory_order_relaxed);
}

int64_t TValueStore::IndexOf(std::string_view key, size_t hash) const {
  if (slots_.empty()) {
    for (size_t i = 0; i < entries_.size(); ++i)
      if (entries_[i].k->hash == hash && entries_[i].k->text == key) return static_cast<int64_t>(i);
    return -1;
  }
  size_t mask = slots_.size() - 1;
  // The slot table is kept at least twice as large as the entry count, so a free slot always ends
  // the probe; an entry is read only where the stored high half of the hash agrees.
  for (size_t p = hash & mask;; p = (p + 1) & mask) {
    const uint64_t slot = slots_[p];
    const uint32_t s = SlotEntry(slot);
    // s is the entry index + 1, so 0 means a free slot and the key is absent.
    if (s == 0) return -1;
    if (!SlotHashIs(slot, hash)) continue;
    const Entry& e = entries_[s - 1];
    if (e.k->hash == hash && e.k->text == key) return s - 1;
  }
}

const TValue* TValueStore::Find(std::string_view key, size_t hash) const {
  int64_t i = IndexOf(key, hash);
  return i < 0 ? nullptr : &entries_[static_cast<size_t>(i)].value;
}

void TValueStore::Reserve(size_t n) {
  if (n <= entries_.size()) return;
  entries_.reserve(n);
  // At or below kLinearLimit only the entry vector is reserved. Otherwise the table becomes the
  // smallest power of two from 32 up that is at least 2n: n = 20 gives 64.
  if (n > kLinearLimit) {
    size_t capacity = 32;
    while (capacity < n * 2) capacity *= 2;
    // A table is never shrunk.
    if (capacity > slots_.size()) Rehash(capacity);
  }
}

// capacity must be a power of two for the mask; every caller passes 32 times a power of two. All
// entries are placed again by linear probing, in entry order.
void TValueStore::Rehash(size_t capacity) {
  slots_.assign(capacity, 0);
  size_t mask = capacity - 1;
  for (size_t i = 0; i < entries_.size(); ++i) {
    const size_t hash = entries_[i].k->hash;
    size_t p = hash & mask;
    while (slots_[p] != 0) p = (p + 1) & mask;
    slots_[p] = Slot(i, hash);
  }
}

int64_t TValueStore::IndexOf(const TStoreKey* key) const {
  // Every key of a store is interned, so the same text is the same pointer.
  if (slots_.empty()) {
    for (size_t i = 0; i < entries_.size(); ++i)
      if (entries_[i].k == key) return static_cast<int64_t>(i);
    return -1;
  }
  const size_t mask = slots_.size() - 1;
  for (size_t p = key->hash & mask;; p = (p + 1) & mask) {
    const uint64_t slot = slots_[p];
    const uint32_t s = SlotEntry(slot);
    if (s == 0) return -1;
    if (SlotHashIs(slot, key->hash) && entries_[s - 1].k == key) return s - 1;
  }
}

const TValue* TValueStore::Find(const TStoreKey* key) const {
  const int64_t i = IndexOf(key);
  return i < 0 ? nullptr : &entries_[static_cast<size_t>(i)].value;
}

bool TValueStore::Add(const TStoreKey* key, TValue value) {
  if (Find(key)) return false;
  Insert(key, std::move(value));
  return true;
}

void TValueStore::Insert(const TStoreKey* key, TValue value) {
  const size_t hash = key->hash;
  changes.fetch_add(1, std::memory_order_relaxed);
  // The position is recorded before the emplace, so it equals the new entry's index and nested_
  // stays ascending.
  if (IsNested(value)) nested_.push_back(static_cast<uint32_t>(entries_.size()));
  entries_.emplace_back(key, std::move(value));  // built in place: a value moves once
  size_t n = entries_.size();
  // Small stores are searched linearly until they grow, or until room was reserved.
  if (n > kLinearLimit || !slots_.empty()) {
    // Keeps at least 2n slots: at n = 9 the first table gets 32 slots, and with 32 slots the 17th
    // entry doubles it to 64. Rehash places every entry, the new one included, since it is already
    // in entries_.
    if (slots_.size() < n * 2) {
      Rehash(slots_.empty() ? 32 : slots_.size() * 2);
    } else {
      size_t mask = slots_.size() - 1;
      size_t p = hash & mask;
      while (slots_[p] != 0) p = (p + 1) & mask;
      slots_[p] = Slot(n - 1, hash);
    }
  }
  // Once a suffix index exists it is kept current; the new key's suffixes lose to any already
  // indexed, as an in-order scan would.
  if (suffix_) IndexSuffixes(static_cast<uint32_t>(n - 1));
}

void TValueStore::Put(const TStoreKey* key, TValue value) {
  if (const int64_t i = IndexOf(key); i >= 0) {
    Overwrite(static_cast<uint32_t>(i), std::move(value));
  } else {
    Insert(key, std::move(value));
  }
}

// The position is taken before Insert appends, so it is the new entry's index and listed_ stays
// ascending, as IsListed's binary search needs.
void TValueStore::AddListed(const TStoreKey* key, TValue value) {
  if (!listed_) listed_ = std::make_unique<std::vector<uint32_t>>();
  listed_->push_back(static_cast<uint32_t>(entries_.size()));
  Insert(key, std::move(value));
}

const TValue* TValueStore::FindOwn(const TStoreKey* key) const {
  const int64_t i = IndexOf(key);
  // A listed entry hides the key: null is returned even though the key is present.
  if (i < 0 || IsListed(static_cast<size_t>(i))) return nullptr;
  return &entries_[static_cast<size_t>(i)].value;
}

const TValue* TValueStore::FindSuffixOwn(std::string_view suffix) const {
  // Without listed entries every value is an own one, so the indexed search applies.
  if (!listed_) return FindSuffix(suffix);
  // Only a root lists values of others; its own ones are few, so it is read in order.
  if (suffix.empty()) return nullptr;
  // The scan keeps going past listed matches, so the first own key in insertion order that ends
  // with the suffix wins.
  for (size_t i = 0; i < entries_.size(); ++i) {
    const std::string& k = entries_[i].key();
    if (k.size() >= suffix.size() &&
        std::string_view(k).substr(k.size() - suffix.size()) == suffix && !IsListed(i))
      return &entries_[i].value;
  }
  return nullptr;
}

void TValueStore::Overwrite(uint32_t at, TValue value) {
  changes.fetch_add(1, std::memory_order_relaxed);
  // Overwriting a listed entry makes it an own one: its position leaves listed_.
  if (listed_) {
    auto it = std::lower_bound(listed_->begin(), listed_->end(), at);
    if (it != listed_->end() && *it == at) listed_->erase(it);
  }
  auto pos = std::lower_bound(nested_.begin(), nested_.end(), at);
  // Inserted at the lower_bound position to keep nested_ ascending, and only once per position.
  if (IsNested(value) && (pos == nested_.end() || *pos != at)) nested_.insert(pos, at);
  entries_[at].value = std::move(value);
}

void TValueStore::Put(std::string_view key, TValue value) {
  size_t h = hash_of(key);
  int64_t i = IndexOf(key, h);
  if (i >= 0)
    Overwrite(static_cast<uint32_t>(i), std::move(value));
  else
    Insert(key, h, std::move(value));
}

bool TValueStore::Add(std::string_view key, size_t hash, TValue value) {
  if (IndexOf(key, hash) >= 0) return false;
  Insert(key, hash, std::move(value));
  return true;
}

// Every suffix that starts at a '_' of a key is entered once, for the first key that has it,
// so the index answers as a scan in insertion order would.
void TValueStore::IndexSuffixes(uint32_t entry) const {
  const std::string& k = entries_[entry].key();
  std::vector<SuffixSlot>& table = suffix_->table;
  // The key "net_total_amount", for example, yields "_total_amount" and "_amount".
  for (size_t off = 0; off < k.size(); ++off) {
    if (k[off] != '_') continue;
    // Growth is checked before each insertion, so the table stays at most half full and a probe
    // always meets a free slot; from 64 it doubles, and old slots are placed again by their stored
    // hash.
    if ((suffix_->count + 1) * 2 > table.size()) {
      std::vector<SuffixSlot> old;
      old.swap(table);
      table.assign(old.empty() ? 64 : old.size() * 2, SuffixSlot{0, 0, 0});
      size_t mask = table.size() - 1;
      for (const SuffixSlot& s : old) {
        if (s.entry == 0) continue;
        size_t p = s.hash & mask;
        while (table[p].entry != 0) p = (p + 1) & mask;
        table[p] = s;
      }
    }
    std::string_view suf = std::string_view(k).substr(off);
    size_t h = hash_of(suf);
    size_t mask = table.size() - 1;
    size_t p = h & mask;
    bool present = false;
    // Slots keep no text, so the suffix is read from the earlier entry's key at the stored offset.
    for (; table[p].entry != 0; p = (p + 1) & mask) {
      const SuffixSlot& s = table[p];
      if (s.hash == h && std::string_view(entries_[s.entry - 1].key()).substr(s.offset) == suf) {
        present = true;
        break;
      }
    }
    // An existing suffix keeps its earlier entry.
    if (!present) {
      table[p] = SuffixSlot{h, entry + 1, static_cast<uint32_t>(off)};
      ++suffix_->count;
    }
  }
}

const TValue* TValueStore::FindSuffix(std::string_view suffix) const {
  if (suffix.empty()) return nullptr;
  // Small stores, and suffixes that do not start with '_' (which the index never holds), are
  // scanned in insertion order.
  if (entries_.size() <= kSuffixLinearLimit || suffix[0] != '_') {
    for (const Entry& e : entries_)
      if (e.key().size() >= suffix.size() &&
          std::string_view(e.key()).substr(e.key().size() - suffix.size()) == suffix)
        return &e.value;
    return nullptr;
  }
  // Built on first need from all entries in order; suffix_ is mutable, so this const lookup can
  // create it.
  if (!suffix_) {
    suffix_ = std::make_unique<SuffixIndex>();
    for (uint32_t i = 0; i < entries_.size(); ++i) IndexSuffixes(i);
  }
  const std::vector<SuffixSlot>& table = suffix_->table;
  // A big store with no '_' in any key has an empty table, and the mask below would underflow
  // without this return.
  if (table.empty()) return nullptr;
  size_t h = hash_of(suffix);
  size_t mask = table.size() - 1;
  for (size_t p = h & mask; table[p].entry != 0; p = (p + 1) & mask) {
    const SuffixSlot& s = table[p];
    if (s.hash == h && std::string_view(entries_[s.entry - 1].key()).substr(s.offset) == suffix)
      return &entries_[s.entry - 1].value;
  }
  return nullptr;
}

}  // namespace kolibra

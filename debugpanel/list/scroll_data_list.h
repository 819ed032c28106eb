#pragma once
// The data side of the virtualised scroll list: an ordered source of records, the filtered view
// the list shows, a cap on the number of records (oldest dropped first) and one notification
// asking the list to redraw. Records are shared: the source and the view point at the same ones.
//
// Without a filter the view is the source list itself once refreshed (never a copy), so a trim or
// a removal shows in it at once. With a filter it is a list of its own, replaced only when the
// records that pass (or their order) differ. An index outside its list throws std::out_of_range
// before anything changes.

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "kernel/base/exception.h"

namespace Zun::List {

template <class T>
class ScrollDataList {
 public:
  using Item = std::shared_ptr<T>;
  using ItemList = std::vector<Item>;
  using IndexList = std::vector<int>;
  using Filter = std::function<bool(ScrollDataList&, const Item&)>;
  using Notification = std::function<void(bool bNeedRedraw, const IndexList& lChangedIndex)>;

  static constexpr int kMostRecords = 5000;

  /// The cap: `maxCount`, at most 5000; 0 or less means no cap.
  int iMaxDataCount;
  /// Which records the view holds; may be empty.
  Filter FilterFunc;
  /// Set by the scroll list to its handler; may be empty.
  Notification UpdateDataCallBack;

  explicit ScrollDataList(int maxCount) : iMaxDataCount(std::min(maxCount, kMostRecords)) {}
  ScrollDataList(const ScrollDataList&) = delete;
  ScrollDataList& operator=(const ScrollDataList&) = delete;

  const ItemList& lAllItemData() const { return source_; }
  const ItemList& lCurUsingData() const { return viewIsSource_ ? source_ : view_; }
  int iCurDataListCount() const { return static_cast<int>(lCurUsingData().size()); }
  /// True once the view is the source list itself.
  bool ViewIsSource() const { return viewIsSource_; }

  void AddItemDataToSourceEnd(const ItemList& itemDatas) {
    if (itemDatas.empty()) {
      UpdateCurUsingData(true, {});
      return;
    }
    source_.insert(source_.end(), itemDatas.begin(), itemDatas.end());
    bool shown = !FilterFunc;
    for (size_t i = 0; !shown && i < itemDatas.size(); ++i) shown = FilterFunc(*this, itemDatas[i]);
    UpdateCurUsingData(shown, {});
  }

  /// Appends one record and keeps the view in step, without the notification: for a caller that
  /// redraws once after a burst (UpdateCurUsingData(true, {})).
  void AppendItemDataQuietly(const Item& item) {
    const bool shown = !FilterFunc || FilterFunc(*this, item);
    if (viewIsSource_ && !shown) {
      view_ = source_;
      viewIsSource_ = false;
    }
    source_.push_back(item);
    if (!viewIsSource_ && shown) view_.push_back(item);
    TrimToCap();
  }

  void ApplyFilterFunc() {
    if (!FilterFunc) {
      viewIsSource_ = true;
      view_.clear();
      return;
    }
    ItemList passing;
    for (const Item& item : source_)
      if (FilterFunc(*this, item)) passing.push_back(item);
    if (passing == lCurUsingData()) return;
    view_ = std::move(passing);
    viewIsSource_ = false;
    UpdateCurUsingData(true, {});
  }

  void ClearData(bool bNeedRedraw) {
    for (const Item& item : source_)
      if (item) item->Clear();
    source_.clear();
    view_.clear();
    UpdateCurUsingData(bNeedRedraw, {});
  }

  /// Removes and clears the record; redraws when it was in the view.
  void RemoveData(const Item& data) {
    const Item kept = data;  // the caller's reference may point into a list changed below
    const bool inView = Contains(lCurUsingData(), kept);
    EraseFirst(source_, kept);
    if (!viewIsSource_) EraseFirst(view_, kept);
    if (kept) kept->Clear();
    UpdateCurUsingData(inView, {});
  }

  void RemoveSourceRange(int index, int count, bool bNeedRedraw) {
    if (index < 0 || count < 0 || static_cast<size_t>(index) + static_cast<size_t>(count) > source_.size())
      throw std::out_of_range("RemoveSourceRange: " + std::to_string(count) + " records from " + std::to_string(index) +
                              " of " + std::to_string(source_.size()));
    source_.erase(source_.begin() + index, source_.begin() + index + count);
    UpdateCurUsingData(bNeedRedraw, {});
  }

  /// A bad index removes nothing; the redraw happens in every case.
  void RemoveDataAtSourceIndex(int index, bool bNeedRedraw) {
    if (index >= 0 && static_cast<size_t>(index) < source_.size()) RemoveData(source_[index]);
    UpdateCurUsingData(bNeedRedraw, {});
  }

  template <class TData>
  void SetAllItemDataBy(const std::function<Item(const std::shared_ptr<TData>&)>& setFunc, bool bNeedRedraw) {
    IndexList changed;
    changed.reserve(source_.size());
    for (size_t i = 0; i < source_.size(); ++i) {
      source_[i] = setFunc(As<TData>(source_[i]));
      changed.push_back(static_cast<int>(i));
    }
    UpdateCurUsingData(bNeedRedraw, changed);
  }

  template <class TData>
  void SetItemDataAtSourceIndex(int i, const std::function<void(const std::shared_ptr<TData>&)>& setFunc,
                                bool bNeedRedraw) {
    setFunc(As<TData>(At(source_, i)));
    UpdateCurUsingData(bNeedRedraw, {i});
  }

  template <class TData>
  void SetItemDataAtFilterIndex(int i, const std::function<void(const std::shared_ptr<TData>&)>& setFunc,
                                bool bNeedRedraw) {
    const Item item = At(lCurUsingData(), i);
    setFunc(As<TData>(item));
    UpdateCurUsingData(bNeedRedraw, {IndexOf(source_, item)});
  }

  /// The cap, then (when asked and someone listens) the view's refresh and the notification.
  void UpdateCurUsingData(bool bNeedRedraw, const IndexList& lChangedIndex) {
    TrimToCap();
    if (!bNeedRedraw || !UpdateDataCallBack) return;
    ApplyFilterFunc();
    // Held by value: the handler may replace the notification while it runs.
    const Notification notify = UpdateDataCallBack;
    notify(true, lChangedIndex);
  }

 private:
  /// Drops the oldest records over the cap, from the source and from a view of its own (which
  /// holds a subsequence of the source in the same order).
  void TrimToCap() {
    if (iMaxDataCount <= 0 || source_.size() <= static_cast<size_t>(iMaxDataCount)) return;
    const auto dropped = static_cast<std::ptrdiff_t>(source_.size() - static_cast<size_t>(iMaxDataCount));
    if (!viewIsSource_) {
      auto kept = view_.begin();
      for (auto it = source_.begin(); it != source_.begin() + dropped && kept != view_.end(); ++it)
        if (*it == *kept) ++kept;
      view_.erase(view_.begin(), kept);
    }
    source_.erase(source_.begin(), source_.begin() + dropped);
  }
  static bool Contains(const ItemList& list, const Item& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
  }
  static void EraseFirst(ItemList& list, const Item& item) {
    if (auto it = std::find(list.begin(), list.end(), item); it != list.end()) list.erase(it);
  }
  static int IndexOf(const ItemList& list, const Item& item) {
    const auto it = std::find(list.begin(), list.end(), item);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
  }
  static const Item& At(const ItemList& list, int i) {
    if (i < 0 || static_cast<size_t>(i) >= list.size())
      throw std::out_of_range("index " + std::to_string(i) + " outside a list of " + std::to_string(list.size()));
    return list[static_cast<size_t>(i)];
  }
  template <class TData>
  static std::shared_ptr<TData> As(const Item& item) {
    if constexpr (std::is_same_v<TData, T>) {
      return item;
    } else {
      auto typed = std::dynamic_pointer_cast<TData>(item);
      if (item && !typed) throw InvalidCastException("a record of the list is not of the requested record type");
      return typed;
    }
  }

  ItemList source_;
  ItemList view_;
  bool viewIsSource_ = false;
};

}  // namespace Zun::List

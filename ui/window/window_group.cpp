/*
 * Holds a group's open windows in a linked list and walks it for updates, lookups and sorting. An
 * entry can outlive its window: Form() is then null, so lookups skip it until Update or Refresh
 * prunes it. Entries leave the list through RemoveNode, which returns their info to the pool and
 * keeps a running Update on a valid node. Adding or removing a window does not re-sort the others;
 * that takes a separate Refresh.
 */
#include "ui/window/window_group.h"

#include "kernel/base/exception.h"
#include "kernel/log/i_game_log.h"
#include "kernel/manager/zun.h"
#include "kernel/pool/reference_pool.h"
#include "kernel/text/t_string.h"
#include "ui/window/window_form.h"
#include "ui/window/window_wid_group.h"

namespace Zun {

WindowGroup::WindowGroup(WindowGroupEnum group, int depth, WindowWidGroup* canvasRoot)
    : _groupEnum(group), _windowWidGroup(canvasRoot), _iDepth(depth) {}

// Goes through RemoveNode so each info returns to the pool; the loop ends because every pass takes
// out the first node.
WindowGroup::~WindowGroup() {
  while (Node* node = _lWindowInfos.First()) RemoveNode(node);
}

void WindowGroup::SetPause(bool pause) {
  if (_bPause == pause) return;
  _bPause = pause;
  Refresh();
}

WindowWidGroup* WindowGroup::CanvasRoot() const { return _windowWidGroup.get(); }

void WindowGroup::SetCanvasRoot(WindowWidGroup* root) { _windowWidGroup = root; }

WindowForm* WindowGroup::CurrentWindowForm() const {
  for (Node* n = _lWindowInfos.First(); n; n = n->Next())
    if (WindowForm* form = n->Value()->Form()) return form;
  return nullptr;
}

void WindowGroup::Update(float elapseSeconds, float realElapseSeconds) {
  PruneDestroyed();
  for (Node* n = _lWindowInfos.First(); n; n = _lCachedNode) {
    // The next node is kept in a member so that RemoveNode can correct it while OnUpdate runs.
    // With the list C, B, A, if C hides B during its update, the saved node moves from B to A. If
    // C hides itself, B stays saved. A window added meanwhile goes to the front and waits for the
    // next frame.
    _lCachedNode = n->Next();
    if (WindowForm* form = n->Value()->Form()) form->OnUpdate(elapseSeconds, realElapseSeconds);
  }
  _lCachedNode = nullptr;
}

void WindowGroup::CheckPath(const std::string& path) {
  if (path.empty()) throw Exception("Window form asset name is invalid.");
}

WindowForm* WindowGroup::GetWindowForm(int serialId) const {
  for (Node* n = _lWindowInfos.First(); n; n = n->Next()) {
    WindowForm* form = n->Value()->Form();
    if (form && form->SerialId() == serialId) return form;
  }
  return nullptr;
}

WindowForm* WindowGroup::GetWindowForm(const std::string& path) const {
  CheckPath(path);
  for (Node* n = _lWindowInfos.First(); n; n = n->Next()) {
    WindowForm* form = n->Value()->Form();
    if (form && form->Path() == path) return form;
  }
  return nullptr;
}

WindowForm* WindowGroup::GetWindowShowByName(const std::string& windowName) const {
  CheckPath(windowName);
  for (Node* n = _lWindowInfos.First(); n; n = n->Next()) {
    WindowForm* form = n->Value()->Form();
    // Matches the row's id, not the path, so a form without a row is never found.
    if (form && form->TableData() && form->TableData()->id == windowName && form->gameObject().activeInHierarchy())
      return form;
  }
  return nullptr;
}

std::vector<IWindowForm*> WindowGroup::GetWindowForms(const std::string& sPath) const {
  std::vector<IWindowForm*> results;
  GetWindowForms(sPath, results);
  return results;
}

void WindowGroup::GetWindowForms(const std::string& path, std::vector<IWindowForm*>& results) const {
  // The check comes before the clearing, so an empty path throws and leaves the caller's results
  // untouched.
  CheckPath(path);
  results.clear();
  InternalGetWindowForms(path, results);
}

std::vector<IWindowForm*> WindowGroup::GetAllWindowForms() const {
  std::vector<IWindowForm*> results;
  InternalGetAllWindowForms(results);
  return results;
}

void WindowGroup::GetAllWindowForms(std::vector<IWindowForm*>& results) const {
  results.clear();
  InternalGetAllWindowForms(results);
}

void WindowGroup::InternalGetWindowForms(const std::string& path, std::vector<IWindowForm*>& results) const {
  for (Node* n = _lWindowInfos.First(); n; n = n->Next()) {
    WindowForm* form = n->Value()->Form();
    if (form && form->Path() == path) results.push_back(form);
  }
}

void WindowGroup::InternalGetAllWindowForms(std::vector<IWindowForm*>& results) const {
  for (Node* n = _lWindowInfos.First(); n; n = n->Next())
    if (WindowForm* form = n->Value()->Form()) results.push_back(form);
}

// Adding at the front is what makes each walk newest first, and so decides which window a lookup
// returns when several share a path.
void WindowGroup::AddWindowForm(WindowForm& form) { _lWindowInfos.AddFirst(WindowFormInfo::Create(&form)); }

// Compares addresses, not ids or paths. A destroyed window's entry yields null and cannot match.
WindowGroup::Node* WindowGroup::FindNode(const IWindowForm& form) const {
  for (Node* n = _lWindowInfos.First(); n; n = n->Next())
    if (n->Value()->Form() == &form) return n;
  return nullptr;
}

WindowFormInfo* WindowGroup::GetWindowFormInfo(const IWindowForm* form) const {
  if (!form) throw Exception("Window form is invalid.");
  Node* node = FindNode(*form);
  return node ? node->Value().get() : nullptr;
}

void WindowGroup::RemoveWindowForm(const IWindowForm& form) {
  Node* node = FindNode(form);
  if (!node) {
    throw Exception(TString::format(
        "Can not find Window form info for serial id '{0}', Window form asset name is '{1}'.", form.SerialId(),
        form.Path()));
  }
  RemoveNode(node);
}

void WindowGroup::RemoveNode(Node* node) {
  // Has to happen while the node is still linked, since its Next is needed.
  if (_lCachedNode == node) _lCachedNode = node->Next();
  // The move leaves the node without an info, so it must be unlinked before anyone walks the list
  // again.
  ReferencePool::Release(std::move(node->Value()));
  _lWindowInfos.Remove(node);
}

void WindowGroup::PruneDestroyed() {
  for (Node* n = _lWindowInfos.First(); n;) {
    // Read ahead because RemoveNode may end n.
    Node* next = n->Next();
    const WindowFormInfo& info = *n->Value();
    if (!info.Form()) {
      // The id and path come from the info, as the form is already gone.
      zun::log()->Warning("Window form '[{0}]{1}' was destroyed without being hidden.", info.SerialId(), info.Path());
      RemoveNode(n);
    }
    n = next;
  }
}

void WindowGroup::Refresh() {
  // Pruning first makes Count the number of live windows and lets the loop use Form() without a
  // null check. With three windows in a group of depth 2, the calls are (2, 3), (2, 2) and (2, 1),
  // newest first.
  PruneDestroyed();
  int depthInGroup = Count();
  for (Node* n = _lWindowInfos.First(); n; n = n->Next()) n->Value()->Form()->OnDepthChanged(_iDepth, depthInGroup--);
}

}  // namespace Zun

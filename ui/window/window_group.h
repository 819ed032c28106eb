#pragma once
// One window group: its open windows newest first, its depth (1, 2 or 3) and its canvas root.
// Refresh gives every window its sorting order (the newest gets the count as its place in the
// group, the oldest 1). The per-frame walk tolerates windows hidden during their own update and
// windows hiding the one that would come next. Windows whose objects were destroyed without a
// hide are dropped from the list with a Warning.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "kernel/collections/linked_listed.h"
#include "ui/window/window_group_enum.h"
#include "ui/window/window_records.h"

namespace Zun {

class IWindowForm;
class WindowForm;
class WindowWidGroup;

class WindowGroup {
 public:
  WindowGroup(WindowGroupEnum group, int depth, WindowWidGroup* canvasRoot);
  WindowGroup(const WindowGroup&) = delete;
  WindowGroup& operator=(const WindowGroup&) = delete;
  ~WindowGroup();

  WindowGroupEnum GroupEnum() const { return _groupEnum; }
  int Depth() const { return _iDepth; }
  int Count() const { return _lWindowInfos.Count(); }
  bool Pause() const { return _bPause; }
  /// A different value re-sorts the group.
  void SetPause(bool pause);
  /// The canvas root; null for the Scene group until its first use, or after it ended.
  WindowWidGroup* CanvasRoot() const;
  void SetCanvasRoot(WindowWidGroup* root);

  /// The newest window, or null.
  WindowForm* CurrentWindowForm() const;
  void Update(float elapseSeconds, float realElapseSeconds);

  bool HasWindowForm(int serialId) const { return GetWindowForm(serialId) != nullptr; }
  /// An empty path raises "Window form asset name is invalid." (so do the other path lookups).
  bool HasWindowForm(const std::string& path) const { return GetWindowForm(path) != nullptr; }
  WindowForm* GetWindowForm(int serialId) const;
  WindowForm* GetWindowForm(const std::string& path) const;
  /// The newest window of that row id whose object is active in the scene.
  WindowForm* GetWindowShowByName(const std::string& windowName) const;
  std::vector<IWindowForm*> GetWindowForms(const std::string& sPath) const;
  /// Empties `results` first.
  void GetWindowForms(const std::string& path, std::vector<IWindowForm*>& results) const;
  std::vector<IWindowForm*> GetAllWindowForms() const;
  void GetAllWindowForms(std::vector<IWindowForm*>& results) const;
  /// Without checks and without emptying `results`.
  void InternalGetWindowForms(const std::string& path, std::vector<IWindowForm*>& results) const;
  void InternalGetAllWindowForms(std::vector<IWindowForm*>& results) const;

  /// Puts the window at the front (newest).
  void AddWindowForm(WindowForm& form);
  /// Raises "Can not find Window form info for serial id '{0}', Window form asset name is
  /// '{1}'." when the window is not in the group.
  void RemoveWindowForm(const IWindowForm& form);
  /// Raises "Window form is invalid." for none; null when the window is not in the group.
  WindowFormInfo* GetWindowFormInfo(const IWindowForm* form) const;
  void Refresh();

 private:
  using Node = LinkedListNode<std::unique_ptr<WindowFormInfo>>;
  Node* FindNode(const IWindowForm& form) const;
  static void CheckPath(const std::string& path);
  /// Drops the entries of destroyed windows.
  void PruneDestroyed();
  void RemoveNode(Node* node);

  WindowGroupEnum _groupEnum;
  bool _bPause = false;
  LinkedListed<std::unique_ptr<WindowFormInfo>> _lWindowInfos;
  Node* _lCachedNode = nullptr;
  kiosa::Handle<WindowWidGroup> _windowWidGroup;
  int _iDepth;
};

}  // namespace Zun

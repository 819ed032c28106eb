#pragma once
// Arguments of the window module's four events. Each Create takes an instance from the reference
// pool and stores its values in the typed properties and, in the same order, in the payloads;
// Clear empties both. The module releases each argument right after its handlers ran, so a
// handler must not keep it.

#include <memory>
#include <string>

#include "kernel/events/t_event_args.h"

namespace Zun {

class IWindowForm;

class HideWindowCompleteEventArgs : public TEventArgs {
 public:
  static std::unique_ptr<HideWindowCompleteEventArgs> Create(int serialId, std::string sPath, Payload userData);
  int SerialId() const { return _serialId; }
  const std::string& Path() const { return _path; }
  /// The text after the last "/" of Path, else the whole path.
  std::string PathName() const;
  const Payload& UserData() const { return _userData; }
  void Clear() override;

 private:
  int _serialId = 0;
  std::string _path;
  Payload _userData;
};

class ShowWindowFailureEventArgs : public TEventArgs {
 public:
  static std::unique_ptr<ShowWindowFailureEventArgs> Create(int serialId, std::string path, std::string errorMessage,
                                                            Payload userData);
  int SerialId() const { return _serialId; }
  const std::string& Path() const { return _path; }
  const std::string& ErrorMessage() const { return _errorMessage; }
  const Payload& UserData() const { return _userData; }
  void Clear() override;

 private:
  int _serialId = 0;
  std::string _path;
  std::string _errorMessage;
  Payload _userData;
};

class ShowWindowSuccessEventArgs : public TEventArgs {
 public:
  /// The form's payload is a handle to its component.
  static std::unique_ptr<ShowWindowSuccessEventArgs> Create(IWindowForm* windowForm, float duration, Payload userData);
  IWindowForm* Form() const { return _form; }
  /// Seconds of the template load; 0 for a pooled instance.
  float Duration() const { return _duration; }
  const Payload& UserData() const { return _userData; }
  void Clear() override;

 private:
  IWindowForm* _form = nullptr;
  float _duration = 0;
  Payload _userData;
};

class ShowWindowUpdateEventArgs : public TEventArgs {
 public:
  static std::unique_ptr<ShowWindowUpdateEventArgs> Create(int serialId, std::string sPath, float progress,
                                                           Payload userData);
  int SerialId() const { return _serialId; }
  const std::string& Path() const { return _path; }
  float Progress() const { return _progress; }
  const Payload& UserData() const { return _userData; }
  void Clear() override;

 private:
  int _serialId = 0;
  std::string _path;
  float _progress = 0;
  Payload _userData;
};

}  // namespace Zun

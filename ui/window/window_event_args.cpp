/*
 * Fills and empties the pooled arguments behind a window's hide, failed show, finished show and
 * load progress events. Create keeps each value twice: in a typed field for handlers that know the
 * class, and in one of five general slots through setParam, where unused slots are passed empty.
 * Clear undoes both, the base call for the slots and the assignments for the fields, so a field
 * added to Create needs a line in Clear too.
 */
#include "ui/window/window_event_args.h"

#include "kernel/pool/reference_pool.h"
#include "ui/window/window_form.h"

namespace Zun {

std::unique_ptr<HideWindowCompleteEventArgs> HideWindowCompleteEventArgs::Create(int serialId, std::string sPath,
                                                                                 Payload userData) {
  auto e = ReferencePool::Acquire<HideWindowCompleteEventArgs>();
  e->_serialId = serialId;
  // The fields are copied before setParam because its moves leave sPath and userData unspecified.
  e->_path = sPath;
  e->_userData = userData;
  e->setParam(serialId, std::move(sPath), std::move(userData), {}, {});
  return e;
}

std::string HideWindowCompleteEventArgs::PathName() const { return PathNameOf(_path); }

void HideWindowCompleteEventArgs::Clear() {
  TEventArgs::Clear();
  _serialId = 0;
  _path.clear();
  // An empty payload replaces the user data, so an idle instance does not hold on to the caller's
  // value.
  _userData = Payload();
}

std::unique_ptr<ShowWindowFailureEventArgs> ShowWindowFailureEventArgs::Create(int serialId, std::string path,
                                                                               std::string errorMessage,
                                                                               Payload userData) {
  auto e = ReferencePool::Acquire<ShowWindowFailureEventArgs>();
  e->_serialId = serialId;
  e->_path = path;
  e->_errorMessage = errorMessage;
  e->_userData = userData;
  // User data sits in the fourth slot here, after the message, but in the third for a hide;
  // handlers that read by slot depend on this order.
  e->setParam(serialId, std::move(path), std::move(errorMessage), std::move(userData), {});
  return e;
}

void ShowWindowFailureEventArgs::Clear() {
  TEventArgs::Clear();
  _serialId = 0;
  _path.clear();
  _errorMessage.clear();
  _userData = Payload();
}

std::unique_ptr<ShowWindowSuccessEventArgs> ShowWindowSuccessEventArgs::Create(IWindowForm* windowForm,
                                                                               float duration, Payload userData) {
  auto e = ReferencePool::Acquire<ShowWindowSuccessEventArgs>();
  e->_form = windowForm;
  e->_duration = duration;
  e->_userData = userData;
  // The handle needs the concrete component. For a null form, or another implementation of the
  // interface, the cast gives null and the first slot stays empty, while Form() still returns the
  // pointer passed in.
  auto* component = dynamic_cast<WindowForm*>(windowForm);
  Payload form;
  if (component) form = Payload(kiosa::Handle<kiosa::Object>(component));
  e->setParam(std::move(form), duration, std::move(userData), {}, {});
  return e;
}

void ShowWindowSuccessEventArgs::Clear() {
  TEventArgs::Clear();
  _form = nullptr;
  _duration = 0;
  _userData = Payload();
}

std::unique_ptr<ShowWindowUpdateEventArgs> ShowWindowUpdateEventArgs::Create(int serialId, std::string sPath,
                                                                             float progress, Payload userData) {
  auto e = ReferencePool::Acquire<ShowWindowUpdateEventArgs>();
  e->_serialId = serialId;
  e->_path = sPath;
  e->_progress = progress;
  e->_userData = userData;
  e->setParam(serialId, std::move(sPath), progress, std::move(userData), {});
  return e;
}

void ShowWindowUpdateEventArgs::Clear() {
  TEventArgs::Clear();
  _serialId = 0;
  _path.clear();
  _progress = 0;
  _userData = Payload();
}

}  // namespace Zun

/*
 * Turns pointer events into "label:event" strings appended to a journal that the caller owns, so
 * several probes writing to one journal reveal the order in which objects were reached. Every
 * handler hands a fixed word to one private method, which filters and appends. The two
 * drag-movement handlers and the scroll handler also keep the event's delta. Enter and exit are
 * dropped until the public switch is set.
 */
#pragma once
// A component that records the pointer events it receives.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/event_data.h"
#include "engine/ui/event_handlers.h"

namespace kiosa::ui::test {

using Journal = std::vector<std::string>;

class PointerProbe : public Behaviour,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IInitializePotentialDragHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IDropHandler,
                     public IScrollHandler {
 public:
  // Only a reference to the journal is kept, so the journal must outlive the probe.
  PointerProbe(Journal& journal, std::string label) : journal_(journal), label_(std::move(label)) {}
  void onPointerEnter(PointerEventData&) override { hit("enter"); }
  void onPointerExit(PointerEventData&) override { hit("exit"); }
  void onPointerDown(PointerEventData&) override { hit("down"); }
  void onPointerUp(PointerEventData&) override { hit("up"); }
  void onPointerClick(PointerEventData&) override { hit("click"); }
  void onInitializePotentialDrag(PointerEventData&) override { hit("init-drag"); }
  void onBeginDrag(PointerEventData& e) override {
    hit("begin-drag");
    lastDelta = e.delta;
  }
  void onDrag(PointerEventData& e) override {
    hit("drag");
    lastDelta = e.delta;
  }
  void onEndDrag(PointerEventData&) override { hit("end-drag"); }
  void onDrop(PointerEventData&) override { hit("drop"); }
  void onScroll(PointerEventData& e) override {
    hit("scroll");
    lastDelta = e.scrollDelta;
  }
  // Overwritten by begin-drag, drag and scroll alike, so it holds the movement of whichever came
  // last.
  Vec2 lastDelta;
  bool recordEnterExit = false;

 private:
  // The filter compares text, so the handlers must pass exactly "enter" and "exit" for it to work.
  // A probe labelled "a" that gets a press appends "a:down".
  void hit(const char* what) {
    const std::string w = what;
    if (!recordEnterExit && (w == "enter" || w == "exit")) return;
    journal_.push_back(label_ + ":" + w);
  }
  Journal& journal_;
  std::string label_;
};

}  // namespace kiosa::ui::test

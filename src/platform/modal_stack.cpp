#include "platform/modal_stack.h"

#include <algorithm>

#include "platform/form.h"
#include "platform/screen_changes.h"

namespace le {

std::vector<ModalStack::Entry>& ModalStack::entries() {
    static std::vector<Entry> standing;
    return standing;
}

void ModalStack::changed() {
    // Every shown window may now take input or not: the renderer brings
    // them in step.
    ++screenChanges();
}

void ModalStack::raiseWindow(const Form& f) {
    dropWindow(f);
    entries().push_back({&f, 0});
    ++raises_;
    changed();
}

void ModalStack::dropWindow(const Form& f) {
    auto& v = entries();
    const auto n = v.size();
    v.erase(std::remove_if(v.begin(), v.end(), [&](const Entry& e) { return e.window == &f; }), v.end());
    if (v.size() != n) changed();
}

void ModalStack::raiseBox(std::uint64_t box) {
    if (box == 0) return;
    dropBox(box);
    entries().push_back({nullptr, box});
    ++raises_;
    changed();
}

void ModalStack::dropBox(std::uint64_t box) {
    auto& v = entries();
    const auto n = v.size();
    v.erase(std::remove_if(v.begin(), v.end(), [&](const Entry& e) { return e.box == box; }), v.end());
    if (v.size() != n) changed();
}

ModalStack::Entry ModalStack::front() {
    // A modal window hidden or unloaded no longer stands, even before its
    // loop has seen it and taken it off.
    const auto& v = entries();
    for (auto it = v.rbegin(); it != v.rend(); ++it)
        if (it->box || (it->window->visible() && it->window->loaded())) return *it;
    return {};
}

}  // namespace le

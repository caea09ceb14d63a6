#pragma once

namespace engine {

// Something that tells a layout how big it wants to be. Sizes below 0 mean "no opinion"; among
// the elements of one object the highest layoutPriority with an opinion wins (LayoutUtility).
// The rebuild calls the inputs bottom-up, width before height, so an element may read its
// children's sizes and its own width when it reports its height.
class ILayoutElement {
  public:
    virtual ~ILayoutElement() = default;

    virtual void CalculateLayoutInputHorizontal() = 0;
    virtual void CalculateLayoutInputVertical() = 0;

    virtual float minWidth() const = 0;
    virtual float preferredWidth() const = 0;
    virtual float flexibleWidth() const = 0;
    virtual float minHeight() const = 0;
    virtual float preferredHeight() const = 0;
    virtual float flexibleHeight() const = 0;
    virtual int layoutPriority() const = 0;
};

}  // namespace engine

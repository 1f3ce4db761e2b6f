/*
 * Binds the type names used in scene files to the UI component classes, one registry call per
 * class. It keeps no state of its own; the registry holds the result.
 */
#include "engine/ui/UIComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMesh.h"
#include "engine/ui/Toggle.h"

namespace engine {

// The strings are part of the scene format: renaming one breaks scenes that already use it, even
// though the code still compiles. A new widget needs its header included above and a line here
// before scenes can name it.
void UIComponents::Register() {
  ComponentRegistry::Register<Canvas>("Canvas");
  ComponentRegistry::Register<CanvasScaler>("CanvasScaler");
  ComponentRegistry::Register<CanvasGroup>("CanvasGroup");
  ComponentRegistry::Register<EventSystem>("EventSystem");
  // The one entry whose name differs from its class: a plain Graphic is called "RaycastTarget" in
  // scenes.
  ComponentRegistry::Register<Graphic>("RaycastTarget");
  ComponentRegistry::Register<Image>("Image");
  ComponentRegistry::Register<Text>("Text");
  // A world-space Renderer rather than a canvas Graphic, registered here alongside the canvas
  // widgets.
  ComponentRegistry::Register<TextMesh>("TextMesh");
  ComponentRegistry::Register<Selectable>("Selectable");
  ComponentRegistry::Register<Button>("Button");
  ComponentRegistry::Register<Toggle>("Toggle");
  // Toggles refer to their group as a component, so scenes with exclusive toggles need both names.
  ComponentRegistry::Register<ToggleGroup>("ToggleGroup");
  ComponentRegistry::Register<Slider>("Slider");
  ComponentRegistry::Register<ScrollRect>("ScrollRect");
  ComponentRegistry::Register<Scrollbar>("Scrollbar");
  ComponentRegistry::Register<RectMask2D>("RectMask2D");
  ComponentRegistry::Register<Dropdown>("Dropdown");
  ComponentRegistry::Register<InputField>("InputField");
  ComponentRegistry::Register<LayoutElement>("LayoutElement");
  ComponentRegistry::Register<HorizontalLayoutGroup>("HorizontalLayoutGroup");
  ComponentRegistry::Register<VerticalLayoutGroup>("VerticalLayoutGroup");
  ComponentRegistry::Register<GridLayoutGroup>("GridLayoutGroup");
  ComponentRegistry::Register<ContentSizeFitter>("ContentSizeFitter");
}

}  // namespace engine

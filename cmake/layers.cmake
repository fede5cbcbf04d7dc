# The layers from the bottom up, and the layers each one may use. This is the one place
# the layering is written: every layer's library links exactly the layers listed here
# (dw_layer_libraries), the `layering` test holds every #include of a layer's folder and
# of its tests to this table, and checks that docs/ARCHITECTURE.md's table says the same.
# A layer never uses one above it; layers on the same level meet through `contracts`.
set(DW_LAYERS engine utils core contracts modules gui graphics managers screens gameplay startup app)

set(DW_LAYER_USES_engine "")
set(DW_LAYER_USES_utils engine)
set(DW_LAYER_USES_core engine utils)
set(DW_LAYER_USES_contracts engine core)
set(DW_LAYER_USES_modules engine utils core contracts)
set(DW_LAYER_USES_gui engine utils core contracts)
set(DW_LAYER_USES_graphics engine utils core contracts)
# The game's configuration loads the vibrations module's file with its own.
set(DW_LAYER_USES_managers engine utils core contracts modules)
# The screens the player meets around a level, on the GUI framework.
set(DW_LAYER_USES_screens engine utils core contracts gui)
# The game flow shows the screens by class and calls the top panel.
set(DW_LAYER_USES_gameplay engine utils core contracts gui screens)
set(DW_LAYER_USES_startup engine utils core contracts)
# Start-up wiring: the only layer that sees every other.
set(DW_LAYER_USES_app engine utils core contracts modules gui graphics managers screens gameplay startup)

# Sets `out` to the libraries of the layers `layer` may use (dw_engine, dw_core, …).
function(dw_layer_libraries out layer)
  if(NOT layer IN_LIST DW_LAYERS)
    message(FATAL_ERROR "'${layer}' is not a layer: add it to DW_LAYERS in cmake/layers.cmake")
  endif()
  set(libs ${DW_LAYER_USES_${layer}})
  list(TRANSFORM libs PREPEND dw_)
  set(${out} ${libs} PARENT_SCOPE)
endfunction()

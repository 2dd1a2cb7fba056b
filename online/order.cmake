# Order sending: the order store writer and the upload thread (Qt Core, no widgets), and the
# order operation with its sending window.
add_library(online_order_core STATIC
  ${CMAKE_CURRENT_LIST_DIR}/W58OrderStore.h ${CMAKE_CURRENT_LIST_DIR}/W58OrderStore.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TFeltoltes.h ${CMAKE_CURRENT_LIST_DIR}/TFeltoltes.cpp)
target_include_directories(online_order_core PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(online_order_core PUBLIC Qt6::Core online_core store platform common_core
                      PRIVATE w58_options)

if(NOT W58_CORE_ONLY)
  add_library(online_order STATIC
    ${CMAKE_CURRENT_LIST_DIR}/frm_megrendeles_kesz.h ${CMAKE_CURRENT_LIST_DIR}/frm_megrendeles_kesz.cpp
    ${CMAKE_CURRENT_LIST_DIR}/W58OrderQuote.h ${CMAKE_CURRENT_LIST_DIR}/W58OrderQuote.cpp)
  target_include_directories(online_order PUBLIC ${CMAKE_CURRENT_LIST_DIR})
  target_link_libraries(online_order PUBLIC Qt6::Widgets online_order_core common PRIVATE w58_options)
endif()

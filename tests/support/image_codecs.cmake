# pelvoran_image_codecs: the independent decoders and the reference libjpeg encoder. Included by
# this folder and, where the tests are not configured, by bench/ and fuzz/.
find_package(PNG REQUIRED)
find_package(JPEG REQUIRED)
add_library(pelvoran_image_codecs STATIC ${CMAKE_CURRENT_LIST_DIR}/image_decoders.cpp ${CMAKE_CURRENT_LIST_DIR}/reference_jpeg.cpp)
target_include_directories(pelvoran_image_codecs PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(pelvoran_image_codecs PUBLIC pelvoran_core PRIVATE PNG::PNG JPEG::JPEG)

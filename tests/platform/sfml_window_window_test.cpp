#include <gtest/gtest.h>

#include <SFML/Graphics.hpp>

// Proves that window tests really get an X display: open, clear, show, close.
TEST(WindowSmoke, OpensDrawsAndClosesARealWindow) {
  sf::RenderWindow window(sf::VideoMode(320, 200), "vt-smoke", sf::Style::Titlebar | sf::Style::Close);
  ASSERT_TRUE(window.isOpen());
  window.clear(sf::Color::Red);
  window.display();
  sf::Texture texture;
  ASSERT_TRUE(texture.create(320, 200));
  texture.update(window);
  sf::Image image = texture.copyToImage();
  EXPECT_EQ(image.getPixel(10, 10), sf::Color::Red);
  window.close();
  EXPECT_FALSE(window.isOpen());
}

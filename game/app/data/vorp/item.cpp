/*
 * Supplies the compiled-in catalogue of power-ups as one constant table, built at the first call
 * and handed out by reference. Two special items open it, a percentage and a multiplier; the
 * additions follow with price and effect both rising from row to row, and a placeholder closes it.
 */
#include "game/app/data/vorp/item.hpp"

namespace vorpido::data::vorp {

// The table is a function-local static, so the reference stays valid after the call and repeated
// calls copy nothing. Callers get it const and must copy a row to change it.
const std::vector<CatalogueItem>& item() {
    // Values are matched to CatalogueItem's fields by position. Price and effect are both doubles,
    // so exchanging them compiles without complaint: "Auto Feeder" costs 50 and has an effect of
    // 0.1. Whole-number prices are accepted inside the braces only because each converts to double
    // exactly. New additions belong before the closing row, at the place their price gives them.
    static const std::vector<CatalogueItem> table = {
        {1, "Night Feeder", 25000, 5, "partly_cloudy_night.png", "percentage", ""},
        {2, "Super Feeder", 5000, 2, "bottle.png", "multiplier", ""},
        {3, "Auto Feeder", 50, 0.1, "one_finger.png", "addition", ""},
        {4, "Nanny", 300, 0.3, "babyroom.png", "addition", ""},
        {5, "Silver Spoon", 1000, 1, "spoon.png", "addition", ""},
        {6, "Appetizer", 2000, 3.1, "sushi.png", "addition", ""},
        {7, "Bacon", 5000, 6, "bacon.png", "addition", ""},
        {8, "Fun Fries", 10000, 20, "french_fries.png", "addition", ""},
        {9, "Lots of Candies", 20000, 40, "candy.png", "addition", ""},
        {10, "Whole Cow", 50000, 70, "cow.png", "addition", ""},
        {11, "Buffet Voucher", 100000, 300, "ticket.png", "addition", ""},
        {12, "Spoiled Scale", 200000, 1500, "scale.png", "addition", ""},
        {13, "Awesome Sofa", 500000, 3000, "sofa.png", "addition", ""},
        {14, "Stomach Surgery", 1000000, 8000, "surgical_scissors.png", "addition", ""},
        {15, "Medical Leave", 2000000, 15000, "heart_monitor.png", "addition", ""},
        {16, "Cat Food", 5000000, 20000, "cat.png", "addition", ""},
        {17, "Dog Food", 10000000, 30000, "dog.png", "addition", ""},
        {18, "Food Condenser", 20000000, 50000, "pressure.png", "addition", ""},
        {19, "Refrigerator", 50000000, 80000, "fridge.png", "addition", ""},
        {20, "Meat Blender", 100000000, 100000, "mixer.png", "addition", ""},
        {21, "Microwave Oven", 200000000, 200000, "cooker.png", "addition", ""},
        {22, "10XL T-Shirt", 500000000, 300000, "t-shirt.png", "addition", ""},
        {23, "Lazy TV", 1000000000, 500000, "tv.png", "addition", ""},
        {24, "Vomit Bag", 2000000000, 800000, "vomited.png", "addition", ""},
        {25, "Snack Inventor", 5000000000, 1000000, "taco.png", "addition", ""},
        {26, "Vege Filter", 10000000000, 2000000, "carrot.png", "addition", ""},
        {27, "Spam Spam Spam", 20000000000, 3000000, "pig.png", "addition", ""},
        {28, "Slimming Pill", 50000000000, 5000000, "pill.png", "addition", ""},
        {29, "Mobile Toilet", 100000000000, 8000000, "poo.png", "addition", ""},
        {30, "Lazy Cart", 200000000000, 10000000, "shoping_cart_filled.png", "addition", ""},
        {31, "Wheelchair", 500000000000, 20000000, "accessibility1.png", "addition", ""},
        {32, "Candy House", 1000000000000, 30000000, "christmas_candy_cane.png", "addition", ""},
        {33, "Zombie Training", 2000000000000, 50000000, "zombie.png", "addition", ""},
        {34, "Zero Gravity", 5000000000000, 80000000, "0.png", "addition", ""},
        // Closes the list: the shop shows it as "more to come" and never sells it.
        {1000, "nil", 0, 0, "", "", ""},
    };
    return table;
}

} // namespace vorpido::data::vorp

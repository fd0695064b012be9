import { test, expect } from '@playwright/test';

test('the entry page is French and carries its identity', async ({ page }) => {
  await page.goto('/');
  await expect(page.locator('html')).toHaveAttribute('lang', 'fr');
  await expect(page.locator('html')).toHaveAttribute('data-theme', 'clair');
  await expect(page).toHaveTitle('ORVANE Sanctora — Application hors ligne ORVANE');
  await expect(page.locator('meta[name="theme-color"]')).toHaveAttribute('content', '#1D3F91');
  await expect(page.locator('#root')).toHaveCount(1);
});

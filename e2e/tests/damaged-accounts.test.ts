import { test, expect, type Page } from '@playwright/test';
import { createOwner } from './helpers';

// A damaged accounts table never brings back the owner set-up over the existing data.

/** Removes fields from every account row, behind the program's back. */
async function damageAccounts(page: Page, fields: string[]) {
  await page.evaluate(async (drop) => {
    const db: IDBDatabase = await new Promise((ok, ko) => {
      const open = indexedDB.open('orvane_com_orvane_sanctora');
      open.onsuccess = () => ok(open.result);
      open.onerror = () => ko(open.error);
    });
    const tx = db.transaction('comptes', 'readwrite');
    const rows: Record<string, unknown>[] = await new Promise((ok) => {
      const r = tx.objectStore('comptes').getAll();
      r.onsuccess = () => ok(r.result);
    });
    for (const row of rows) {
      for (const key of drop) delete row[key];
      tx.objectStore('comptes').put(row);
    }
    await new Promise((ok) => (tx.oncomplete = ok));
    db.close();
  }, fields);
}

test('an accounts table whose rows lack their fields keeps the lock screen, with what to do', async ({
  page,
}) => {
  await createOwner(page);
  await damageAccounts(page, ['sel_hex', 'pin_hash_hex']);
  await page.evaluate(() => sessionStorage.clear());
  await page.reload();

  await expect(page.getByRole('heading', { name: 'Session verrouillée' })).toBeVisible();
  const alert = page.getByRole('alert');
  await expect(alert).toContainText(
    "Les comptes d'accès enregistrés sur cet appareil sont endommagés",
  );
  await expect(alert).toContainText("Vos registres n'ont pas été modifiés.");
  await expect(page.getByRole('button', { name: 'Configurer ma structure' })).toHaveCount(0);
  await expect(page.getByLabel('Identifiant du Propriétaire *')).toHaveCount(0);
});
